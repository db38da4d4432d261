#pragma once

#include "GiftenLibrary.h"

#include <QMainWindow>

class QComboBox;
class QTableWidget;

// The interactive host: the taxpayers of the return with their totals, and a button that
// opens the gifts window for the chosen taxpayer and role.
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    HostMainWindow(GiftenLibrary &library, QString databaseFile);

private:
    void refresh();
    void openGifts();

    GiftenLibrary &m_library;
    QString m_databaseFile;
    QTableWidget *m_taxpayers;
    QComboBox *m_role;
};
