#include "platform/db/Money.h"

#include "platform/EConvertError.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString outOfRange = QStringLiteral("Bedrag te groot om mee te rekenen");

// Digits of a whole number, "-" in front of a negative one, grouped by threes when asked.
QString grouped(QString digits, bool withGroups)
{
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (withGroups) {
        const QChar sep = FormatSettings::current().thousandSeparator;
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString grouped(std::int64_t whole, bool withGroups)
{
    return grouped(QString::number(whole), withGroups);
}

// A stored double rounded to whole units, a half going away from zero.
QString wholeDigits(double stored)
{
    const double whole = std::round(stored);
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The digits before the decimal separator, the thousands separators taken out: none, or
// between groups of three after a first group of one to three digits.
std::optional<QString> wholePart(const QString &text)
{
    const QStringList groups = text.split(FormatSettings::current().thousandSeparator);
    if (groups.size() > 1 && (groups[0].isEmpty() || groups[0].size() > 3))
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return std::nullopt;
    return groups.join(QString());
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
    if (const std::optional<Money> money = tryFromDouble(value))
        return *money;
    throw Exception(outOfRange);
}

std::optional<Money> Money::tryFromDouble(double value)
{
    // The product in doubles may land on a half that the exact product is not on (0.00025
    // is stored a little above it); fma gives the exact remainder, which then decides. Only
    // a true tie goes to the even neighbour (nearbyint: to nearest, ties to even).
    const double product = value * 10000.0;
    const double remainder = std::fma(value, 10000.0, -product);
    double rounded = std::nearbyint(product);
    if (std::fabs(product - rounded) == 0.5 && remainder != 0.0)
        rounded = remainder > 0.0 ? std::ceil(product) : std::floor(product);
    // Also false for NaN; within it the conversion to 64 bits is defined.
    if (!(std::fabs(rounded) < 1e18))
        return std::nullopt;
    return fromUnits(static_cast<std::int64_t>(rounded));
}

Money Money::checked(std::int64_t units)
{
    if (units > MaxUnits || units < -MaxUnits)
        throw Exception(outOfRange);
    return fromUnits(units);
}

QString Money::toDisplayText() const
{
    return grouped(roundedWhole(m_units), true);
}

QString Money::displayText(double stored)
{
    return grouped(wholeDigits(stored), true);
}

QString Money::editText(double stored)
{
    const QString digits = wholeDigits(stored);
    return digits == QLatin1String("0") ? QString() : digits;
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
    const auto fail = [&text]() {
        return EConvertError(QStringLiteral("'%1' is geen geldig bedrag").arg(text));
    };
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    const QStringList parts = t.split(FormatSettings::current().decimalSeparator);
    const std::optional<QString> whole = wholePart(parts[0]);
    const QString decimals = parts.value(1);
    if (parts.size() > 2 || !whole || (whole->isEmpty() && decimals.isEmpty()) || !allDigits(*whole)
        || !allDigits(decimals) || whole->size() > 14 || decimals.size() > 4)
        throw fail();
    const std::int64_t units = (whole->isEmpty() ? 0 : whole->toLongLong()) * 10000
                               + decimals.leftJustified(4, QLatin1Char('0')).toLongLong();
    return fromUnits(negative ? -units : units);
}
