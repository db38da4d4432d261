#pragma once

#include "report/GiftListPainter.h"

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

    // Told the lines done out of all, it answers false once "Annuleren" was pressed; valid
    // while this lives.
    GiftListPainter::Progress callback();

private:
    bool advance(qsizetype done, qsizetype total);

    QProgressDialog m_dialog;
};
