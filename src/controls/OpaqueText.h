#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Text written with its top-left corner at a point, in the painter's font and pen colour,
// on a cell filled with the painter's background brush (the cell is the text's advance wide
// and the font's height high).
class OpaqueText
{
public:
    static void write(QPainter &painter, QPoint topLeft, const QString &text);
    static QRect cell(const QFont &font, QPoint topLeft, const QString &text);
};
