#pragma once

#include <QIcon>
#include <QPixmap>

// The window's pictures, drawn from their descriptions: the three tool-bar glyphs and the
// icon "Pijl".
class WindowPictures
{
public:
    // 44 x 32: a blue euro sign on white.
    static QPixmap euroGlyph();
    // 32 x 32: a waste basket with a blue recycling arrow; olive is the transparent colour.
    static QPixmap wasteBasketGlyph();
    // 32 x 32: a cyan pocket calculator with a yellow display.
    static QPixmap calculatorGlyph();
    // 16 x 16: a yellow triangle that points right.
    static QIcon pijlIcon();
};
