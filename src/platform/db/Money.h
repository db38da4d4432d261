#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// A money value: a whole count of ten-thousandths, so sums are exact to four decimals. It
// holds at most 14 whole digits, what an amount can be typed with; a value or a sum beyond
// that is an error (Exception), never a wrapped count.
class Money
{
public:
    static constexpr std::int64_t MaxUnits = 999'999'999'999'999'999;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths)
    {
        Money m;
        m.m_units = tenThousandths;
        return m;
    }
    static constexpr Money fromWhole(std::int64_t whole) { return fromUnits(whole * 10000); }
    // The stored double times 10000, rounded to the nearest, a tie to the even neighbour;
    // throws Exception when that lies outside the range.
    static Money fromDouble(double value);
    // As fromDouble; nothing when it lies outside the range.
    static std::optional<Money> tryFromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    long double toLongDouble() const { return static_cast<long double>(m_units) / 10000.0L; }

    // "#,0": grouped, no decimals, rounded half away from zero.
    QString toDisplayText() const;
    // "#,0" of a stored double, rounded once from the double itself, in or out of the range.
    static QString displayText(double stored);
    // "#": no grouping, no decimals; zero gives the empty text.
    QString toEditText() const;
    static QString editText(double stored);
    // No format: a plain number, decimals only when present ("12,5").
    QString toPlainText() const;
    // Reads typed text as a Dutch user types it: "," before the decimals, "." only between
    // groups of three digits before them ("1.234,5"), a sign only in front; throws
    // EConvertError for anything else ("7.5", "1,2,3", "5-").
    static Money parse(const QString &text);

    // Throw Exception when the result leaves the range.
    Money operator+(Money o) const { return checked(m_units + o.m_units); }
    Money operator-(Money o) const { return checked(m_units - o.m_units); }
    Money &operator+=(Money o) { return *this = *this + o; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    // Both operands lie within the range, so their sum cannot overflow 64 bits.
    static Money checked(std::int64_t units);

    std::int64_t m_units = 0;
};
