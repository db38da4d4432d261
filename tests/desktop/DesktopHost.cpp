/*
 * Drives a blocking library call from inside its own event loop. While the entry function runs,
 * one timer waits for the gifts window, lets the test work in it and closes it, and another
 * answers message boxes with keys. Answers and a shot name are used up by one call; the box texts
 * stay until the next.
 */
#include "DesktopHost.h"

#include "DesktopScreen.h"
#include "WindowSettingsFile.h"
#include "XInput.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

DesktopHost &DesktopHost::instance()
{
    static DesktopHost host;
    return host;
}

DesktopHost::DesktopHost()
    : m_library(QStringLiteral(GIFTEN_LIBRARY))
{
    // Set before resolve(), which loads the library, so that the path is there from the start.
    qputenv("ZYL_HKCU", (m_database.dir() + "/HKCU.reg").toLocal8Bit());
    storeWindowSettings({});
    m_entry = reinterpret_cast<decltype(&GetPga_Giften)>(m_library.resolve("GetPga_Giften"));
}

void DesktopHost::storeWindowSettings(const QStringList &values)
{
    WindowSettingsFile::write(m_database.dir() + "/HKCU.reg", values);
}

// Two timers: Qt does not fire a timer again while its handler runs, and `work` waits in
// it while boxes come and go.
void DesktopHost::call(std::int32_t taxpayerId, QPoint hostCorner,
                       const std::function<void(QMainWindow &window)> &work)
{
    m_boxes.clear();
    m_worked = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [this] { answerBox(); });
    answering.start(50);
    QTimer working;
    QObject::connect(&working, &QTimer::timeout, [this, &work] { workAndClose(work); });
    working.start(50);
    const std::int32_t rect[4] = {hostCorner.x(), hostCorner.y(), 0, 0};
    std::int32_t result = 0;
    // Returns once the window has closed; until then the timers fire from the event loop inside.
    // The entry must have been resolved.
    m_entry(1, taxpayerId, 0, rect, &result);
    m_answers.clear();
    m_shotName.clear();
}

void DesktopHost::workAndClose(const std::function<void(QMainWindow &window)> &work)
{
    if (m_worked || QApplication::activeModalWidget() != gifts())
        return;
    QMainWindow *window = gifts();
    // Without a modal widget or a gifts window both sides above are null and compare equal.
    if (!window)
        return;
    // The timer keeps firing until the call returns; this prevents a second run.
    m_worked = true;
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window))
        work(*window);
    // The work may have left another window active.
    XInput::activate(window->winId());
    XInput::key(QStringLiteral("F12"));
}

QMainWindow *DesktopHost::gifts()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Frm_Hoofd") && w->isVisible())
            return qobject_cast<QMainWindow *>(w);
    return nullptr;
}

void DesktopHost::answerBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // One key per box, once it has the focus: it may take a moment to close.
    if (!box || !box->isActiveWindow() || box->property("answered").toBool())
        return;
    box->setProperty("answered", true);
    m_boxes.append(box->text());
    if (!m_shotName.isEmpty())
        DesktopScreen::shot(QStringLiteral("%1-box%2").arg(m_shotName).arg(m_boxes.size()));
    XInput::key(m_answers.isEmpty() ? QStringLiteral("Return") : m_answers.takeFirst());
}
