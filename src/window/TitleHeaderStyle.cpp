/*
 * Paints header sections as plain coloured titles and remembers their sizes. drawControl sends a
 * whole section to drawTitle, gives the empty area the application's palette and passes everything
 * else to the base style. sizeFromContents answers from a list that holds for one widget font, so
 * one style object serves best for one header.
 */
#include "window/TitleHeaderStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionHeaderV2>

// QProxyStyle takes ownership of its base style, so a new instance is created by name; the
// application's own style object must not be handed over.
TitleHeaderStyle::TitleHeaderStyle(const QColor &background)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    , m_background(background)
{
}

void TitleHeaderStyle::drawControl(ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (header && element == CE_Header) {
        drawTitle(*header, painter, widget);
    } else if (element == CE_HeaderEmptyArea) {
        // In the application's colours, not the ones the window hands down.
        QStyleOption area = *option;
        area.palette = QApplication::palette(widget);
        QProxyStyle::drawControl(element, &area, painter, widget);
    } else {
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void TitleHeaderStyle::drawTitle(const QStyleOptionHeader &header, QPainter *painter,
                                 const QWidget *widget) const
{
    painter->save();
    // Without the clip a long title could paint into the next section.
    painter->setClipRect(header.rect);
    painter->fillRect(header.rect, m_background);
    QStyleOptionHeaderV2 title;
    // The option is const and its palette has to change, so a copy is drawn; a V2 option is copied
    // as such to keep its extra fields.
    if (const auto *v2 = qstyleoption_cast<const QStyleOptionHeaderV2 *>(&header))
        title = *v2;
    else
        static_cast<QStyleOptionHeader &>(title) = header;
    title.palette.setColor(QPalette::Button, m_background);
    title.palette.setColor(QPalette::ButtonText, Qt::white);
    // Only the label element is drawn, in the full section rectangle, which is why no border
    // appears.
    QProxyStyle::drawControl(CE_HeaderLabel, &title, painter, widget);
    painter->restore();
}

QSize TitleHeaderStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                         const QSize &size, const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    // A title with an icon is measured every time, because the icon is not among the values
    // compared below.
    if (type != CT_HeaderSection || !header || !widget || !header->icon.isNull())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The entries do not name their font, so a new font must empty the list.
    if (widget->font() != m_sizesFont) {
        m_sizesFont = widget->font();
        m_sizes.clear();
    }
    for (const TitleSize &known : m_sizes)
        if (known.text == header->text && known.orientation == header->orientation
            && known.sortIndicator == header->sortIndicator
            && known.lineHeight == header->fontMetrics.height())
            return known.size;
    const QSize measured = QProxyStyle::sizeFromContents(type, option, size, widget);
    m_sizes.append({header->text, header->orientation, header->sortIndicator,
                    header->fontMetrics.height(), measured});
    return measured;
}
