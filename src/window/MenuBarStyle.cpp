/*
 * Paints a menu bar from the palette by taking over two control elements, the empty area and the
 * items, and leaving the others to the wrapped style. An item's background is filled here, while
 * its text comes from a base class that is handed a changed copy of the option. The selection
 * colour starts as an invalid QColor, so it has to be set before a selected item is painted.
 */
#include "window/MenuBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

// A new instance by name, since QProxyStyle takes ownership of the style it wraps.
MenuBarStyle::MenuBarStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuBarEmptyArea)
        painter->fillRect(option->rect, option->palette.button());
    else if (item && element == CE_MenuBarItem)
        drawItem(*item, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

// A selected item's text is centred inside its border, the others' where the application's
// style puts it.
void MenuBarStyle::drawItem(const QStyleOptionMenuItem &item, QPainter *painter,
                            const QWidget *widget) const
{
    QStyleOptionMenuItem text = item;
    text.palette.setColor(QPalette::ButtonText, item.palette.color(QPalette::WindowText));
    painter->fillRect(item.rect, item.palette.button());
    if (!(item.state & State_Selected)) {
        // Transparent, or the wrapped style could paint its own item background over the fill
        // above.
        text.palette.setColor(QPalette::Window, Qt::transparent);
        text.palette.setColor(QPalette::Button, Qt::transparent);
        QProxyStyle::drawControl(CE_MenuBarItem, &text, painter, widget);
        return;
    }
    painter->fillRect(item.rect, m_selection);
    painter->save();
    painter->setPen(item.palette.color(QPalette::Highlight));
    // A one-pixel pen draws one pixel beyond the rectangle's size: without the -1, an item 50 wide
    // would get a border 51 wide.
    painter->drawRect(item.rect.adjusted(0, 0, -1, -1));
    painter->restore();
    text.rect = item.rect.adjusted(1, 1, -1, -1);
    // Past the wrapped style straight to QCommonStyle, which adds no selected look of its own.
    QCommonStyle::drawControl(CE_MenuBarItem, &text, painter, widget);
}
