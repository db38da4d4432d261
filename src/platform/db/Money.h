#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// A money value: a whole count of ten-thousandths, so sums are exact to four decimals.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t tenThousandths)
    {
        Money m;
        m.m_units = tenThousandths;
        return m;
    }
    static constexpr Money fromWhole(std::int64_t whole) { return fromUnits(whole * 10000); }
    // The stored double times 10000, rounded to the nearest, a tie to the even neighbour.
    static Money fromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    long double toLongDouble() const { return static_cast<long double>(m_units) / 10000.0L; }

    // "#,0": grouped, no decimals, rounded half away from zero.
    QString toDisplayText() const;
    // "#": no grouping, no decimals; zero gives the empty text.
    QString toEditText() const;
    // No format: a plain number, decimals only when present ("12,5").
    QString toPlainText() const;
    // Reads typed text with the module's separators ("12,5", "2.500"); throws EConvertError.
    static Money parse(const QString &text);

    constexpr Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    constexpr Money &operator+=(Money o)
    {
        m_units += o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_units = 0;
};
