#pragma once

#include <QColor>
#include <QProxyStyle>

class QStyleOptionHeader;

// Column titles in white on one colour, without a border, the text over the whole section,
// and the space past the last title in the application's colours; the rest in the
// application's style. Cheaper than a style sheet, which every polish, font change, paint
// and the destruction of the header would go through.
class TitleHeaderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TitleHeaderStyle(const QColor &background);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    void drawTitle(const QStyleOptionHeader &header, QPainter *painter, const QWidget *widget) const;

    QColor m_background;
};
