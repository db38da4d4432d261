#pragma once

#include <QFont>

// The window's typefaces at pixel heights (8 point = 11 px, 9 = 12, 11 = 15, 14 = 19 at
// 96 dpi). Where a face is not installed, the nearest installed one of its kind stands in.
class WindowFonts
{
public:
    static constexpr int Point8 = 11;
    static constexpr int Point9 = 12;
    static constexpr int Point11 = 15;
    static constexpr int Point14 = 19;

    static QFont sansSerif(int pixelHeight, bool bold = false);
    static QFont courierNew(int pixelHeight, bool bold = false);
    static QFont tahoma(int pixelHeight, bool bold = false);
};
