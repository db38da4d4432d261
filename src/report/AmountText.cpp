/*
 * Writes amounts as Dutch text; the public forms share withCents() and add only the dots or the
 * euro sign.
 */
#include "report/AmountText.h"

#include <cstdint>

QString AmountText::grouped(Money amount)
{
    return withCents(amount, true);
}

QString AmountText::euros(Money amount)
{
    return QStringLiteral("€ ") + grouped(amount);
}

QString AmountText::plain(Money amount)
{
    return withCents(amount, false);
}

QString AmountText::withCents(Money amount, bool grouping)
{
    const std::int64_t units = amount.units();
    const bool negative = units < 0;
    // Negated as unsigned, so that the lowest 64-bit value does not overflow.
    const std::uint64_t magnitude = negative ? -static_cast<std::uint64_t>(units)
                                             : static_cast<std::uint64_t>(units);
    // A unit is a hundredth of a cent: 12345678 units give 123457 cents, "1.234,57" when grouped;
    // -49 units give "0,00" without a sign.
    const std::uint64_t cents = (magnitude + 50) / 100;
    QString whole = QString::number(cents / 100);
    if (grouping) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    }
    const QString text = whole + QLatin1Char(',')
                         + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return negative && cents != 0 ? QLatin1Char('-') + text : text;
}
