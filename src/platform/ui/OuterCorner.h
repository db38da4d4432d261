#pragma once

#include <QPoint>

class QWidget;

// The corner of a top-level window as the window system's own window rectangle has it. On
// Windows that rectangle also holds borders that Qt's frame leaves out (the invisible resize
// borders), so a host's rectangle and Qt's frame position differ by them.
namespace OuterCorner {

// The system's corner minus Qt's frame corner; (0, 0) elsewhere than Windows and before the
// native window exists.
QPoint offset(const QWidget &window);

} // namespace OuterCorner
