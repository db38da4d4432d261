#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QProxyStyle>
#include <QSize>
#include <QString>

class QStyleOptionHeader;

// Column titles in white on one colour, without a border, the text over the whole section,
// and the space past the last title in the application's colours; the rest in the
// application's style. Cheaper than a style sheet, which every polish, font change, paint
// and the destruction of the header would go through. A title's size is measured once for
// the header's font: the header asks for it again after every change of a column's width.
class TitleHeaderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TitleHeaderStyle(const QColor &background);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

private:
    struct TitleSize
    {
        QString text;
        Qt::Orientation orientation;
        int sortIndicator;
        int lineHeight;
        QSize size;
    };

    void drawTitle(const QStyleOptionHeader &header, QPainter *painter, const QWidget *widget) const;

    QColor m_background;
    // The titles' sizes in m_sizesFont, the header's font, which it measures with made bold.
    mutable QFont m_sizesFont;
    mutable QList<TitleSize> m_sizes;
};
