#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Pictures of widgets for checking colours at places.
class Pictures
{
public:
    // Runs the pending paints; a paint may ask for another (a control asks its parent), so
    // it goes on for a few rounds.
    static void settle();
    // The widget painted afresh with its children, in its own coordinates.
    static QImage grab(QWidget &widget);
    // What the top-level window shows on the screen now (nothing is painted anew).
    static QImage onScreen(QWidget &window);
    // The colour of a pixel as "#rrggbb".
    static QString at(const QImage &image, QPoint point);
    // The smallest rectangle of the pixels of one colour inside an area; empty when none.
    static QRect extent(const QImage &image, const QRect &area, const QString &color);
};
