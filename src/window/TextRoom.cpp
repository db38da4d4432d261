/*
 * Finds the largest font size at which a text fits, and moves spare width between the parts of a
 * row. cappedTo estimates a size by proportion and leaves the search to capped, with a test that
 * measures through the TextWidths cache. widen works on plain numbers and knows nothing of fonts.
 */
#include "window/TextRoom.h"

#include "window/TextWidths.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace TextRoom {

QFont capped(const QFont &font, const std::function<bool(const QFont &)> &fits, int guess)
{
    const int full = QFontInfo(font).pixelSize();
    QFont result = font;
    const auto fitsAt = [&](int pixels) {
        result.setPixelSize(pixels);
        return fits(result);
    };
    // The smallest size is returned without asking fits, and a font below it is raised to it.
    if (full <= MinimumPixels) {
        result.setPixelSize(MinimumPixels);
        return result;
    }
    if (fitsAt(full))
        return font;
    // A text needs more room at every larger size, so the largest size that fits is found
    // from a guess near it, up or down, instead of trying every size from the top. The
    // smallest size is taken whether it fits or not.
    int pixels = guess > 0 ? std::clamp(guess, MinimumPixels, full - 1) : full - 1;
    // With full 20 and a guess of 12, where 13 fits and 14 does not, the upward loop stops at 13.
    if (pixels == MinimumPixels || fitsAt(pixels)) {
        while (pixels + 1 < full && fitsAt(pixels + 1))
            ++pixels;
    } else {
        while (--pixels > MinimumPixels && !fitsAt(pixels)) {
        }
    }
    // fitsAt leaves result at the last size tried, which may be the one that failed (14 in that
    // case), so the chosen size is set again.
    result.setPixelSize(pixels);
    return result;
}

QFont cappedTo(const QFont &font, const QStringList &texts, int width, int height,
               TextWidths &widths)
{
    // Widths and height follow the pixel size nearly in proportion.
    const int full = QFontInfo(font).pixelSize();
    // A font of 20 pixels whose widest text takes 300 in a width of 200 gives a guess of 20 * 200
    // / 300 = 13. If both width and height suffice, the guess stays full and capped returns at its
    // first test.
    const int wide = widths.widest(font, texts);
    const int high = QFontMetrics(font).height();
    int guess = full;
    if (wide > width)
        guess = std::min(guess, full * width / wide);
    if (high > height)
        guess = std::min(guess, full * height / high);
    return capped(
        font,
        [&](const QFont &smaller) {
            return QFontMetrics(smaller).height() <= height
                   && widths.widest(smaller, texts) <= width;
        },
        guess);
}

int widestAmount(const QFontMetrics &metrics)
{
    // Digits may differ in width, so the widest one stands in for all eight: if that is 8,
    // -88.888.888 is measured against -100.000.000.
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    const QString d(digit);
    return widest(metrics, {QStringLiteral("-100.000.000"),
                            QStringLiteral("-") + d.repeated(2) + QLatin1Char('.') + d.repeated(3)
                                + QLatin1Char('.') + d.repeated(3)});
}

int widest(const QFontMetrics &metrics, const QStringList &texts)
{
    int result = 0;
    for (const QString &text : texts)
        result = std::max(result, metrics.horizontalAdvance(text));
    return result;
}

bool widen(QList<int> &widths, const QList<int> &needs, qsizetype donor)
{
    int lacking = 0;
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (i != donor)
            lacking += std::max(0, needs[i] - widths[i]);
    // Nothing is written before this test, which keeps the widths intact on false. Widths 100,
    // 200, 100, 300 with needs 120, 150, 130, 0 and donor 3 lack 50 and become 120, 200, 130, 250;
    // the sum stays the same.
    if (widths[donor] - lacking < needs[donor])
        return false;
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (i != donor)
            widths[i] = std::max(widths[i], needs[i]);
    widths[donor] -= lacking;
    return true;
}

} // namespace TextRoom
