#include "platform/db/Money.h"

#include "platform/EConvertError.h"
#include "platform/FormatSettings.h"

#include <QStringList>

#include <cmath>

namespace {

QString grouped(std::int64_t whole, bool withGroups)
{
    const bool negative = whole < 0;
    QString digits = QString::number(negative ? -static_cast<unsigned long long>(whole)
                                              : static_cast<unsigned long long>(whole));
    if (withGroups) {
        const QChar sep = FormatSettings::current().thousandSeparator;
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

// Whole units, a half going away from zero, as display formats round.
std::int64_t roundedWhole(std::int64_t units)
{
    const std::int64_t whole = units / 10000;
    const std::int64_t rest = units % 10000;
    if (rest >= 5000)
        return whole + 1;
    if (rest <= -5000)
        return whole - 1;
    return whole;
}

} // namespace

Money Money::fromDouble(double value)
{
    // The product in doubles may land on a half that the exact product is not on (0.00025
    // is stored a little above it); fma gives the exact remainder, which then decides. Only
    // a true tie goes to the even neighbour (nearbyint: to nearest, ties to even).
    const double product = value * 10000.0;
    const double remainder = std::fma(value, 10000.0, -product);
    double rounded = std::nearbyint(product);
    if (std::fabs(product - rounded) == 0.5 && remainder != 0.0)
        rounded = remainder > 0.0 ? std::ceil(product) : std::floor(product);
    return fromUnits(static_cast<std::int64_t>(rounded));
}

QString Money::toDisplayText() const
{
    return grouped(roundedWhole(m_units), true);
}

QString Money::toEditText() const
{
    const std::int64_t whole = roundedWhole(m_units);
    return whole == 0 ? QString() : grouped(whole, false);
}

QString Money::toPlainText() const
{
    const bool negative = m_units < 0;
    const std::uint64_t abs = negative ? -static_cast<std::uint64_t>(m_units)
                                       : static_cast<std::uint64_t>(m_units);
    QString text = QString::number(abs / 10000);
    if (const std::uint64_t fraction = abs % 10000) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += FormatSettings::current().decimalSeparator + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

Money Money::parse(const QString &text)
{
    const FormatSettings &f = FormatSettings::current();
    QString t = text.trimmed();
    t.remove(f.thousandSeparator);
    const auto fail = [&text]() {
        return EConvertError(QStringLiteral("'%1' is geen geldig bedrag").arg(text));
    };
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const QStringList parts = t.split(f.decimalSeparator);
    if (t.isEmpty() || parts.size() > 2 || parts[0].size() > 14 || parts.value(1).size() > 4)
        throw fail();
    for (const QString &part : parts)
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > '9')
                throw fail();
    const std::int64_t whole = parts[0].isEmpty() ? 0 : parts[0].toLongLong();
    const QString decimals = parts.value(1).leftJustified(4, QLatin1Char('0'));
    const std::int64_t units = whole * 10000 + decimals.toLongLong();
    if (parts[0].isEmpty() && parts.value(1).isEmpty())
        throw fail();
    return fromUnits(negative ? -units : units);
}
