/*
 * Keeps the screen size the tests expect and saves pictures of the real screen when a directory is
 * set for them.
 */
#include "DesktopScreen.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

QSize expectedSize;

} // namespace

void DesktopScreen::setExpected(const QSize &size)
{
    expectedSize = size;
}

QSize DesktopScreen::expected()
{
    return expectedSize;
}

void DesktopScreen::shot(const QString &name)
{
    const QString dir = qEnvironmentVariable("GIFTEN_DESKTOP_SHOTS");
    if (dir.isEmpty())
        return;
    QTest::qWait(300); // what has just changed painted
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen->size();
    // On a 1024 by 768 screen the name "page0" gives 1024x768-page0.png.
    screen->grabWindow(0).save(QDir(dir).filePath(
        QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(name)));
}
