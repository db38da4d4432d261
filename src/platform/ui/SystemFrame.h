#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// A top-level window's frame as the window system's own window rectangle has it. On Windows
// that rectangle also holds borders that Qt's frame leaves out (the invisible resize borders),
// so a host's rectangle, and a size meant as the window's outer size, count them and Qt's
// frame geometry does not.
namespace SystemFrame {

// The system's corner minus Qt's frame corner; (0, 0) elsewhere than Windows and before the
// native window exists.
QPoint cornerOffset(const QWidget &window);
// The system's outer size minus Qt's frame size; (0, 0) likewise.
QSize extraSize(const QWidget &window);
// Device pixels per Qt pixel: the host's rectangle and the stored window settings are in
// device pixels on Windows, which above 96 dpi are more than Qt's. 1 elsewhere.
qreal deviceRatio(const QWidget &window);
// A length or coordinate in device pixels as Qt's pixels.
int fromDevice(const QWidget &window, int device);

} // namespace SystemFrame
