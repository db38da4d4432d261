/*
 * Works out once, from the edit's bounds, where the line and sign go, then paints them or reports
 * their area from the same values, so that a repaint covers what was drawn.
 */
#include "controls/SumLineMarks.h"

#include "controls/OpaqueText.h"
#include "controls/SansSerifFace.h"

#include <QPainter>

namespace {

// A pen of width w along y from x1 to x2, the end point left out, flat at both ends.
QRect lineCells(int x1, int x2, int y, int w)
{
    // Width 3 at y 50 covers rows 49 to 51; width 2 covers 49 and 50.
    const int thickness = qMax(1, w);
    return QRect(x1, y - thickness / 2, x2 - x1, thickness);
}

} // namespace

// An edit at left 10, 100 wide, gets a line over x 12 to 115 and its sign at x 122.
SumLineMarks::SumLineMarks(const QRect &bounds, const Settings &settings)
    : m_line(lineCells(bounds.left() + 2, bounds.left() + bounds.width() + 6,
                       bounds.top() + bounds.height() + settings.lineAfstand, settings.lineDikte))
    , m_color(settings.lineColor)
    , m_signFont(SansSerifFace::font(SansSerifFace::pixelsForPoints(settings.signSize), false))
    , m_signTopLeft(bounds.left() + bounds.width() + 12,
                    bounds.top() + bounds.height() - settings.signHeight)
    , m_sign(settings.sign)
    , m_signBackground(settings.signBackground)
{
}

void SumLineMarks::paint(QPainter &painter) const
{
    painter.save();
    painter.fillRect(m_line, m_color);
    painter.setFont(m_signFont);
    painter.setPen(m_color);
    painter.setBackground(m_signBackground);
    OpaqueText::write(painter, m_signTopLeft, m_sign);
    painter.restore();
}

QRegion SumLineMarks::area() const
{
    return QRegion(m_line) + OpaqueText::cell(m_signFont, m_signTopLeft, m_sign);
}
