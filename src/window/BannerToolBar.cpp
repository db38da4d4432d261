/*
 * Paints the window's tool bar strip from stored state: background, caption text and caption
 * colour. The setters only store values and ask for a paint; paintEvent then draws fill, edges and
 * caption in that order, so the opaque fill can't cover the other two.
 */
#include "window/BannerToolBar.h"

#include "window/WindowFonts.h"

#include <QFontMetrics>
#include <QPainter>

BannerToolBar::BannerToolBar(QWidget *parent)
    : QFrame(parent)
    , m_background(palette().color(QPalette::Button))
{
}

void BannerToolBar::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void BannerToolBar::drawCaption(const QString &text, const QColor &color)
{
    m_caption = text;
    m_captionColor = color;
    setAccessibleDescription(text); // the banner is painted, so a screen reader reads this
    // Unlike update(), this paints before returning, so a visible bar shows the new text at once.
    repaint();
}

void BannerToolBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    paintEdges(p);
    paintCaption(p);
}

// Edges left, top and right, the inner one lowered.
void BannerToolBar::paintEdges(QPainter &p) const
{
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int right = width() - 1;
    p.setPen(shadow);
    p.drawLine(0, 0, right, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(light);
    // Starts at 1, so the top right corner pixel keeps the shadow colour.
    p.drawLine(right, 1, right, height() - 1);
}

void BannerToolBar::paintCaption(QPainter &p) const
{
    if (m_caption.isEmpty())
        return;
    const QFont font = WindowFonts::sansSerif(WindowFonts::Point14);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(m_caption);
    // With a bar 800 wide, text 200 and first character 12, x is 588 and the text ends at 788.
    const int x = width() - textWidth - metrics.horizontalAdvance(m_caption.front());
    const int y = height() / 4;
    p.setFont(font);
    p.setPen(m_captionColor);
    p.setBackground(m_background);
    p.setBackgroundMode(Qt::OpaqueMode);
    // drawText takes the baseline, so the ascent is added to put the text's top at y.
    p.drawText(QPoint(x, y + metrics.ascent()), m_caption);
}
