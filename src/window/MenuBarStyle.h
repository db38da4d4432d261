#pragma once

#include <QColor>
#include <QProxyStyle>

class QStyleOptionMenuItem;

// The menu bar in the button colour over its whole area, its items' text in the window-text
// colour, the selected item on the selection colour inside a one-pixel border in the
// highlight colour; the rest in the application's style. The menu bar it is set on owns it.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    MenuBarStyle();

    void setSelectionColor(const QColor &color) { m_selection = color; }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    void drawItem(const QStyleOptionMenuItem &item, QPainter *painter, const QWidget *widget) const;

    QColor m_selection;
};
