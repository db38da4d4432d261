#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <functional>

class QFontMetrics;
class TextWidths;

// Room for what a person reads. Where a scaled font and a width laid down for the window
// cannot both hold a text, parts of a row that are short of room take it from one part that
// has room to spare; where that is not enough, the font is made smaller until the text fits.
namespace TextRoom {

// The font itself or, where that does not fit, the largest smaller pixel size that does (at
// least MinimumPixels). A guess of that size, when known, spares trying the sizes above it.
QFont capped(const QFont &font, const std::function<bool(const QFont &)> &fits, int guess = 0);
// Every text on one line within the width, the line within the height.
QFont cappedTo(const QFont &font, const QStringList &texts, int width, int height,
               TextWidths &widths);
// The width of the widest amount a gift line can show: −100.000.000, or eight digits.
int widestAmount(const QFontMetrics &metrics);
int widest(const QFontMetrics &metrics, const QStringList &texts);
// Parts narrower than they need take the difference from the donor, as long as the donor
// keeps what it needs itself; false, and the widths unchanged, when it cannot.
bool widen(QList<int> &widths, const QList<int> &needs, qsizetype donor);

constexpr int MinimumPixels = 6;

} // namespace TextRoom
