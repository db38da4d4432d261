/*
 * Draws a coloured panel entirely by itself, without the frame painting of QFrame. The fill comes
 * first, then two nested bevels if switched on, then the caption, which therefore lies over the
 * bevels at the left edge.
 */
#include "window/BevelPanel.h"

#include <QPainter>

BevelPanel::BevelPanel(const QColor &background, QWidget *parent)
    : QFrame(parent)
    , m_background(background)
{
    // Controls drawing on the panel (the sum-line edit's sign) take its colour from here.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_bevels) {
        paintBevel(p, rect(), false);
        // Inset by BevelWidth on each side, so the raised bevel begins where the lowered one ends.
        paintBevel(p, rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth), true);
    }
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    }
}

void BevelPanel::paintBevel(QPainter &p, const QRect &outer, bool raised) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = raised ? dark : light;
    // Each pass draws a ring one pixel further in: a panel 100 wide gets columns 0 and 99, then 1
    // and 98.
    for (int i = 0; i < BevelWidth; ++i) {
        const QRect r = outer.adjusted(i, i, -i, -i);
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the shared bottom left and top right corners take this colour.
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}
