#include "platform/ui/OuterCorner.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace OuterCorner {

QPoint offset(const QWidget &window)
{
#ifdef Q_OS_WIN
    if (!window.testAttribute(Qt::WA_WState_Created))
        return {};
    // Compared as border widths: a hidden window's native position lags behind Qt's.
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    POINT client{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !ClientToScreen(hwnd, &client))
        return {};
    const QPoint systemBorder(client.x - outer.left, client.y - outer.top);
    const QPoint qtBorder = window.geometry().topLeft() - window.frameGeometry().topLeft();
    // The host's rectangle is in the same device pixels as Qt's at 96 dpi.
    return qtBorder - systemBorder;
#else
    Q_UNUSED(window);
    return {};
#endif
}

} // namespace OuterCorner
