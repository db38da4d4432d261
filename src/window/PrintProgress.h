#pragma once

#include <QProgressDialog>
#include <QString>

class QWidget;

// How far printing or saving the gift list has come, over the window that started it: shown
// only when the work will take over a second, with "Annuleren" to stop it. Between pages the
// dialog's events are handled, so the button can be pressed.
class PrintProgress
{
public:
    PrintProgress(QWidget &window, const QString &caption, const QString &text);

    // The lines done out of all; false once "Annuleren" was pressed.
    bool advance(qsizetype done, qsizetype total);

private:
    QProgressDialog m_dialog;
};
