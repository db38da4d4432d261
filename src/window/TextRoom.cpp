#include "window/TextRoom.h"

#include "window/TextWidths.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace TextRoom {

QFont capped(const QFont &font, const std::function<bool(const QFont &)> &fits)
{
    QFont result = font;
    for (int pixels = QFontInfo(font).pixelSize(); pixels > MinimumPixels; --pixels) {
        result.setPixelSize(pixels);
        if (fits(result))
            return pixels == QFontInfo(font).pixelSize() ? font : result;
    }
    result.setPixelSize(MinimumPixels);
    return result;
}

QFont cappedTo(const QFont &font, const QStringList &texts, int width, int height,
               TextWidths &widths)
{
    return capped(font, [&](const QFont &smaller) {
        return QFontMetrics(smaller).height() <= height && widths.widest(smaller, texts) <= width;
    });
}

int widestAmount(const QFontMetrics &metrics)
{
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
    if (widths[donor] - lacking < needs[donor])
        return false;
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (i != donor)
            widths[i] = std::max(widths[i], needs[i]);
    widths[donor] -= lacking;
    return true;
}

} // namespace TextRoom
