/*
 * Turns widgets into images and reads colours from them, so that tests can check what was painted
 * and where. A test calls settle() first, takes an image with grab() or onScreen(), and hands it
 * to at() or extent().
 */
#include "Pictures.h"

#include <QApplication>
#include <QColor>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

void Pictures::settle()
{
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

QImage Pictures::grab(QWidget &widget)
{
    return widget.grab().toImage();
}

QImage Pictures::onScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

QString Pictures::at(const QImage &image, QPoint point)
{
    return image.pixelColor(point).name();
}

QRect Pictures::extent(const QImage &image, const QRect &area, const QString &color)
{
    // Starts as a null rectangle; uniting that with the first matching pixel gives just that
    // pixel, and later matches widen it.
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(image, {x, y}) == color)
                found |= QRect(x, y, 1, 1);
    return found;
}
