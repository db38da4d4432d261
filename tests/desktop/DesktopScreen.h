#pragma once

#include <QSize>
#include <QString>

// The screen of this run: the size the fixture gave it, and pictures of it.
namespace DesktopScreen {

void setExpected(const QSize &size);
QSize expected();
// With $GIFTEN_DESKTOP_SHOTS set, saves the whole screen there as "<W>x<H>-<name>.png".
void shot(const QString &name);

} // namespace DesktopScreen
