#include "controls/SansSerifFace.h"

#include <cmath>

QFont SansSerifFace::font(int pixelHeight, bool bold)
{
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(pixelHeight);
    face.setBold(bold);
    return face;
}

int SansSerifFace::pixelsForPoints(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}
