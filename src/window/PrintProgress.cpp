/*
 * Turns line counts into the state of a window-modal progress dialog, and its cancel button into a
 * false answer.
 */
#include "window/PrintProgress.h"

PrintProgress::PrintProgress(QWidget &window, const QString &caption, const QString &text)
    : m_dialog(text, QStringLiteral("Annuleren"), 0, 0, &window)
{
    m_dialog.setObjectName(QStringLiteral("PrintProgress"));
    m_dialog.setWindowTitle(caption);
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(1000);
    // An automatic reset would hide the dialog once the maximum is reached.
    m_dialog.setAutoReset(false);
}

bool PrintProgress::advance(qsizetype done, qsizetype total)
{
    if (m_dialog.maximum() != total)
        m_dialog.setMaximum(static_cast<int>(total));
    m_dialog.setValue(static_cast<int>(done));
    // Asked after setValue, which handles events for a modal dialog, so a press made just now
    // counts.
    return !m_dialog.wasCanceled();
}

GiftListPainter::Progress PrintProgress::callback()
{
    return [this](qsizetype done, qsizetype total) { return advance(done, total); };
}
