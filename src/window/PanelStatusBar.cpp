/*
 * Lays panels side by side by adding up their widths and paints each as a framed text. A new text
 * repaints its own panel only; painting and updating both take their rectangles from panelRect.
 */
#include "window/PanelStatusBar.h"

#include <QPainter>

PanelStatusBar::PanelStatusBar(const QList<int> &panelWidths, QWidget *parent)
    : QFrame(parent)
{
    for (int width : panelWidths)
        m_panels.append({width, QString()});
}

void PanelStatusBar::setPanelText(int panel, const QString &text)
{
    // The index must be from 0 to panelCount() - 1; it is not checked here.
    m_panels[panel].text = text;
    update(panelRect(panel));
}

QRect PanelStatusBar::panelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += m_panels.at(i).width;
    const bool last = panel == panelCount() - 1;
    // With widths 100, 50 and 80 in a bar 400 wide, the last panel starts at 150 and gets 250
    // instead of 80; in a bar under 150 it gets 0.
    const int width = last ? qMax(0, this->width() - left) : m_panels.at(panel).width;
    return QRect(left, 2, width, height() - 2);
}

void PanelStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setFont(font());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i).adjusted(0, 0, -2, 0);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   m_panels.at(i).text);
    }
}
