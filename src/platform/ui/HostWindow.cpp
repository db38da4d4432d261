/*
 * Hides or restores a window known only by its native handle. A handle that belongs to a widget of
 * this process goes through that widget, any other through the platform, and a zero handle does
 * nothing.
 */
#include "platform/ui/HostWindow.h"

#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QWidget *ownWidget(quintptr handle)
{
    return handle ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

void showForeign(quintptr handle, bool visible)
{
#ifdef Q_OS_WIN
    ShowWindow(reinterpret_cast<HWND>(handle), visible ? SW_RESTORE : SW_HIDE);
#else
    // A foreign window wrapper maps or unmaps the window; deleting it leaves the window be.
    QWindow *window = QWindow::fromWinId(static_cast<WId>(handle));
    if (!window)
        return;
    if (visible)
        window->showNormal();
    else
        window->hide();
    delete window;
#endif
}

void setShown(quintptr handle, bool visible)
{
    if (!handle)
        return;
    // Going through the widget keeps Qt's own visible state right, which a native call behind its
    // back might not.
    if (QWidget *w = ownWidget(handle))
        visible ? w->showNormal() : w->hide();
    else
        showForeign(handle, visible);
}

} // namespace

void HostWindow::hide(quintptr handle)
{
    setShown(handle, false);
}

void HostWindow::showRestored(quintptr handle)
{
    setShown(handle, true);
}
