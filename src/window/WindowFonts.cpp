/*
 * Hands out the window's fonts by pixel height and weight; the two named faces bring their own
 * substitutes and a style hint for when the face is missing.
 */
#include "window/WindowFonts.h"

#include "controls/InstalledFace.h"
#include "controls/SansSerifFace.h"

QFont WindowFonts::sansSerif(int pixelHeight, bool bold)
{
    return SansSerifFace::font(pixelHeight, bold);
}

QFont WindowFonts::courierNew(int pixelHeight, bool bold)
{
    // Built on the first call and shared by later ones, so height and weight go to font() and not
    // into the face.
    static const InstalledFace face(QStringLiteral("Courier New"),
                                    {QStringLiteral("Liberation Mono"),
                                     QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier")},
                                    QFont::TypeWriter);
    return face.font(pixelHeight, bold);
}

QFont WindowFonts::tahoma(int pixelHeight, bool bold)
{
    static const InstalledFace face(QStringLiteral("Tahoma"),
                                    {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Liberation Sans")},
                                    QFont::SansSerif);
    return face.font(pixelHeight, bold);
}
