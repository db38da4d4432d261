/*
 * Measures a text's cell from the font's metrics, then fills that cell and draws the text in it.
 */
#include "controls/OpaqueText.h"

#include <QFontMetrics>
#include <QPainter>

QRect OpaqueText::cell(const QFont &font, QPoint topLeft, const QString &text)
{
    const QFontMetrics metrics(font);
    return QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

void OpaqueText::write(QPainter &painter, QPoint topLeft, const QString &text)
{
    const QRect textCell = cell(painter.font(), topLeft, text);
    painter.fillRect(textCell, painter.background());
    // drawText takes the baseline, so the ascent moves it down from the top.
    painter.drawText(topLeft.x(), topLeft.y() + QFontMetrics(painter.font()).ascent(), text);
}
