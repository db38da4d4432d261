/*
 * Keeps the panels in a list and paints them from left to right, each in a sunken frame. Positions
 * are not stored: frameRect works them out from the widths at each use, and painting and the
 * accessibility classes both take panelRect from it, so drawn and reported places agree. A changed
 * description does not repaint, since it is never drawn.
 */
#include "controls/AdvStatusBar.h"

#include "controls/AdvStatusBarAccessible.h"
#include "controls/SansSerifFace.h"

#include <QAccessible>
#include <QPainter>
#include <stdexcept>

TAdvStatusBar::TAdvStatusBar(QWidget *parent)
    : QWidget(parent)
{
    setFont(SansSerifFace::font(SansSerifFace::pixelsForPoints(8), true));
    // Paired with barDestroyed in the destructor, so that each living bar holds the accessible
    // factory once.
    AdvStatusBarAccessible::barCreated();
}

TAdvStatusBar::~TAdvStatusBar()
{
    AdvStatusBarAccessible::barDestroyed();
}

int TAdvStatusBar::addPanel(int width, PanelStyle style)
{
    m_panels.append({width, style, QString(), QString()});
    update();
    return panelCount() - 1;
}

TAdvStatusBar::Panel &TAdvStatusBar::panelAt(int panel)
{
    // The const overload does the bounds check. at() does not detach, so writing through this
    // reference relies on m_panels not sharing its data with a copy.
    return const_cast<Panel &>(std::as_const(*this).panelAt(panel));
}

const TAdvStatusBar::Panel &TAdvStatusBar::panelAt(int panel) const
{
    if (panel < 0 || panel >= panelCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(panel) + ")");
    return m_panels.at(panel);
}

int TAdvStatusBar::panelWidth(int panel) const
{
    return panelAt(panel).width;
}

void TAdvStatusBar::setPanelWidth(int panel, int width)
{
    panelAt(panel).width = width;
    update();
}

TAdvStatusBar::PanelStyle TAdvStatusBar::panelStyle(int panel) const
{
    return panelAt(panel).style;
}

void TAdvStatusBar::setPanelStyle(int panel, PanelStyle style)
{
    panelAt(panel).style = style;
    update();
}

QString TAdvStatusBar::panelText(int panel) const
{
    return panelAt(panel).text;
}

void TAdvStatusBar::setPanelText(int panel, const QString &text)
{
    panelAt(panel).text = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        // The panel index doubles as the child number because AdvStatusBarAccessible lists the
        // panels before the child controls.
        event.setChild(panel);
        QAccessible::updateAccessibility(&event);
    }
}

QString TAdvStatusBar::shownText(int panel) const
{
    // An owner-drawn panel's stored text is not on screen, so it is not returned; without
    // spokenText the result is empty.
    if (panelStyle(panel) == PanelStyle::Text)
        return panelText(panel);
    return spokenText ? spokenText(panel) : QString();
}

void TAdvStatusBar::setPanelDescription(int panel, const QString &description)
{
    panelAt(panel).description = description;
}

QString TAdvStatusBar::panelDescription(int panel) const
{
    return panelAt(panel).description;
}

// With widths 100 and 50 in a bar 200 wide, the frames cover x 0 to 97 and 100 to 199: the gap
// comes out of a panel's own width, and the last panel's width is ignored.
QRect TAdvStatusBar::frameRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += panelAt(i).width;
    const bool last = panel == panelCount() - 1;
    const int right = last ? width() : left + panelAt(panel).width - PanelGap;
    return QRect(QPoint(left, TopBorder), QPoint(right - 1, height() - 1));
}

QRect TAdvStatusBar::panelRect(int panel) const
{
    return frameRect(panel).adjusted(1, 1, -1, -1);
}

void TAdvStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    for (int i = 0; i < panelCount(); ++i) {
        paintFrame(painter, frameRect(i));
        paintPanel(painter, i);
    }
}

void TAdvStatusBar::paintFrame(QPainter &painter, const QRect &frame) const
{
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    // Drawn after the dark lines, so the two corners they share end up light.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

void TAdvStatusBar::paintPanel(QPainter &painter, int panel)
{
    const QRect inside = panelRect(panel);
    // A width of 4, for instance, leaves any panel but the last a frame 2 pixels wide with nothing
    // inside.
    if (inside.isEmpty())
        return;
    // Keeps the clip and whatever onDrawPanel changes on the painter away from the next panel's
    // frame.
    painter.save();
    painter.setClipRect(inside);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBackground(palette().color(QPalette::Button));
    painter.setBackgroundMode(Qt::OpaqueMode);
    if (panelAt(panel).style == PanelStyle::Text)
        painter.drawText(inside.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         panelAt(panel).text);
    else if (onDrawPanel)
        onDrawPanel(*this, painter, panel, inside);
    painter.restore();
}
