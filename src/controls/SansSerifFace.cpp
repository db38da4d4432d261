/*
 * Hands out sans-serif fonts from one shared list of faces and turns point sizes into pixels.
 */
#include "controls/SansSerifFace.h"

#include "controls/InstalledFace.h"

#include <cmath>

QFont SansSerifFace::font(int pixelHeight, bool bold)
{
    // Built once, on the first call, and reused by every later one.
    static const InstalledFace face(QStringLiteral("MS Sans Serif"),
                                    {QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")},
                                    QFont::SansSerif);
    return face.font(pixelHeight, bold);
}

int SansSerifFace::pixelsForPoints(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}
