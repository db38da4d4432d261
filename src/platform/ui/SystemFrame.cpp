#include "platform/ui/SystemFrame.h"

#include <QRect>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The frame's widths around the client area: left, top, right, bottom. Compared as widths,
// since a hidden window's native position lags behind Qt's. The host's rectangle is in the
// system's device pixels, Qt's in its own.
struct Borders
{
    QPoint topLeft;
    QSize total;
};

Borders qtBorders(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    return {window.geometry().topLeft() - frame.topLeft(), frame.size() - window.size()};
}

#ifdef Q_OS_WIN
bool systemBorders(const QWidget &window, Borders &borders)
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client)
        || !ClientToScreen(hwnd, &origin))
        return false;
    const auto qt = [&window](LONG device) {
        return SystemFrame::fromDevice(window, static_cast<int>(device));
    };
    borders.topLeft = QPoint(qt(origin.x - outer.left), qt(origin.y - outer.top));
    borders.total = QSize(qt((outer.right - outer.left) - client.right),
                          qt((outer.bottom - outer.top) - client.bottom));
    return true;
}
#else
bool systemBorders(const QWidget &, Borders &)
{
    return false;
}
#endif

} // namespace

namespace SystemFrame {

QPoint cornerOffset(const QWidget &window)
{
    Borders system;
    if (!systemBorders(window, system))
        return {};
    return qtBorders(window).topLeft - system.topLeft;
}

QSize extraSize(const QWidget &window)
{
    Borders system;
    if (!systemBorders(window, system))
        return {0, 0};
    return system.total - qtBorders(window).total;
}

qreal deviceRatio(const QWidget &window)
{
#ifdef Q_OS_WIN
    return window.devicePixelRatioF();
#else
    Q_UNUSED(window);
    return 1;
#endif
}

int fromDevice(const QWidget &window, int device)
{
    return qRound(device / deviceRatio(window));
}

} // namespace SystemFrame
