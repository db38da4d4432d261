#include "LibraryHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

LibraryHost &LibraryHost::instance()
{
    static LibraryHost host;
    return host;
}

LibraryHost::LibraryHost()
    : m_library(QStringLiteral(GIFTEN_LIBRARY))
{
    m_entry = reinterpret_cast<decltype(&GetPga_Giften)>(m_library.resolve("GetPga_Giften"));
}

std::int32_t LibraryHost::call(std::int32_t role, std::int32_t taxpayerId,
                               std::uintptr_t hostWindow, const std::int32_t *hostRect,
                               const std::function<void(QWidget &window)> &work)
{
    m_messages.clear();
    m_work = Work::NotStarted;
    QTimer answering;
    // The work waits for a tick after a box was answered: until its own loop has ended, the
    // box keeps the window from being activated.
    QObject::connect(&answering, &QTimer::timeout, [this, &work] {
        if (!answerMessageBox())
            workAndClose(work);
    });
    answering.start(10);
    std::int32_t result = -12345;
    m_entry(role, taxpayerId, hostWindow, hostRect, &result);
    return result;
}

bool LibraryHost::answerMessageBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->buttons().isEmpty())
        return false;
    m_messages.append(box->text());
    box->buttons().first()->click();
    return true;
}

void LibraryHost::workAndClose(const std::function<void(QWidget &window)> &work)
{
    if (QApplication::activeModalWidget()
        && qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Frm_Hoofd") || !w->isVisible())
            continue;
        // Queued, so that this timer goes on answering the boxes the work shows (a timer is
        // not run again inside its own timeout); the close waits for the work's end.
        if (m_work == Work::NotStarted && work) {
            m_work = Work::Running;
            QTimer::singleShot(0, w, [this, w, &work] {
                work(*w);
                m_work = Work::Done;
            });
        }
        if (m_work == Work::Running)
            return;
        // Queued, so that this timer can go on answering the boxes the close may show.
        QTimer::singleShot(0, w, [w] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                            Qt::Key_F12);
        });
        return;
    }
}
