/*
 * Looks every 100 ms for an active modal message box, reports its text and clicks its first
 * button; the timer also fires inside the box's own event loop.
 */
#include "MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

MessageBoxAnswerer::MessageBoxAnswerer(QTextStream &out, QObject *parent)
    : QObject(parent)
    , m_out(out)
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
    m_timer.start(100);
}

void MessageBoxAnswerer::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || box->buttons().isEmpty())
        return;
    m_out << "[" << box->windowTitle() << "] " << box->text() << "\n";
    m_out.flush();
    // Kept before the click, which may close the box.
    m_lastText = box->text();
    box->buttons().first()->click();
}
