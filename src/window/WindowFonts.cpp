#include "window/WindowFonts.h"

#include <QStringList>

namespace {

const QString msSansSerif = QStringLiteral("MS Sans Serif");
const QString courier = QStringLiteral("Courier New");
const QString tahomaFace = QStringLiteral("Tahoma");

void registerSubstitutes()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(msSansSerif,
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
        QFont::insertSubstitutions(courier,
                                   {QStringLiteral("Liberation Mono"),
                                    QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier")});
        QFont::insertSubstitutions(tahomaFace,
                                   {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QFont WindowFonts::make(const QString &family, int pixelHeight, bool bold)
{
    registerSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont WindowFonts::sansSerif(int pixelHeight, bool bold)
{
    QFont font = make(msSansSerif, pixelHeight, bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont WindowFonts::courierNew(int pixelHeight, bool bold)
{
    QFont font = make(courier, pixelHeight, bold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont WindowFonts::tahoma(int pixelHeight, bool bold)
{
    QFont font = make(tahomaFace, pixelHeight, bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
