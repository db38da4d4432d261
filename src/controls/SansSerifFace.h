#pragma once

#include <QFont>

// The controls' typeface "MS Sans Serif" at a pixel height; where it is not installed the
// nearest sans-serif face stands in. Sizes in points count at 96 dots per inch.
class SansSerifFace
{
public:
    static QFont font(int pixelHeight, bool bold);
    // 8 points give 11 pixels, 14 points 19.
    static int pixelsForPoints(int points);
};
