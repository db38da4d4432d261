#pragma once

#include "GiftenLibrary.h"
#include "platform/db/AliasFile.h"

#include <QMainWindow>

class QComboBox;
class QTableWidget;

// The interactive host: the taxpayers of the return with their totals, and a button that
// opens the gifts window for the chosen taxpayer and role.
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    HostMainWindow(GiftenLibrary &library, AliasInfo alias);

private:
    void refresh();
    void openGifts();

    GiftenLibrary &m_library;
    AliasInfo m_alias;
    QTableWidget *m_taxpayers;
    QComboBox *m_role;
};
