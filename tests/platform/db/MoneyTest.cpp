#include "platform/db/Money.h"
#include "platform/EConvertError.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

struct RoundingCase
{
    double stored;
    std::int64_t units;
};

class MoneyFromDouble : public testing::TestWithParam<RoundingCase>
{
};

TEST_P(MoneyFromDouble, RoundsTheStoredValueTimesTenThousandToTheNearest)
{
    EXPECT_EQ(Money::fromDouble(GetParam().stored).units(), GetParam().units) << GetParam().stored;
}

// A stored double is exactly halfway between two ten-thousandths only when it is an odd
// multiple of 1/32 (0.03125 * 10000 = 312.5): those ties go to the even neighbour. Every
// other decimal with a fifth digit 5 is stored a little above or below the half, and
// rounds to the side it lies on, even where the double product x * 10000 lands on the half.
INSTANTIATE_TEST_SUITE_P(Money, MoneyFromDouble,
                         testing::Values(RoundingCase{0.03125, 312}, RoundingCase{0.09375, 938},
                                         RoundingCase{0.15625, 1562}, RoundingCase{0.21875, 2188},
                                         RoundingCase{-0.03125, -312}, RoundingCase{-0.09375, -938},
                                         RoundingCase{1.03125, 10312}, RoundingCase{0.00025, 3},
                                         RoundingCase{0.00035, 3}, RoundingCase{0.12345, 1235},
                                         RoundingCase{-0.12345, -1235}, RoundingCase{0.00095, 9},
                                         RoundingCase{2.00005, 20000}, RoundingCase{1.00005, 10001},
                                         RoundingCase{0.1, 1000}, RoundingCase{12.3456, 123456},
                                         RoundingCase{-40.0, -400000}, RoundingCase{0.0, 0},
                                         RoundingCase{99999999999.9999, 999999999999999}));

struct TieCase
{
    double tie;
    std::int64_t even;    // the tie itself
    std::int64_t outward; // the next double away from zero
    std::int64_t inward;  // the next double towards zero
};

// Only a true tie goes to the even neighbour: the doubles either side of it, whose products
// in doubles may land on the same half, go to their own side.
TEST(Money, OnlyATrueTieGoesToTheEvenNeighbour)
{
    const TieCase cases[] = {{0.03125, 312, 313, 312},       {0.09375, 938, 938, 937},
                             {0.15625, 1562, 1563, 1562},    {0.21875, 2188, 2188, 2187},
                             {1.03125, 10312, 10313, 10312}, {-0.03125, -312, -313, -312}};
    for (const TieCase &c : cases) {
        const double away = std::nextafter(c.tie, c.tie > 0 ? HUGE_VAL : -HUGE_VAL);
        EXPECT_EQ(Money::fromDouble(c.tie).units(), c.even) << c.tie;
        EXPECT_EQ(Money::fromDouble(away).units(), c.outward) << c.tie;
        EXPECT_EQ(Money::fromDouble(std::nextafter(c.tie, 0.0)).units(), c.inward) << c.tie;
    }
}

TEST(Money, SumsAreExactToFourDecimals)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    EXPECT_EQ(sum, Money::fromWhole(1));
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    EXPECT_EQ(Money::fromDouble(1e11) + Money::fromDouble(0.0001) - Money::fromDouble(1e11),
              Money::fromUnits(1));
}

// The range is what fourteen whole digits and four decimals hold; beyond it, and for what is
// no number, a conversion or a sum is an error instead of a wrapped count.
TEST(Money, ConversionsAndSumsBeyondTheRangeAreErrors)
{
    const Money largest = Money::fromUnits(Money::MaxUnits);
    EXPECT_NO_THROW(Money::fromDouble(99999999999999.0));
    EXPECT_NO_THROW(Money::fromDouble(-99999999999999.0));
    for (double beyond : {1e14, -1e14, 1e15, 1e19, -1e300, std::nan(""), HUGE_VAL}) {
        EXPECT_THROW(Money::fromDouble(beyond), Exception) << beyond;
        EXPECT_FALSE(Money::tryFromDouble(beyond).has_value()) << beyond;
    }
    EXPECT_THROW(largest + Money::fromUnits(1), Exception);
    EXPECT_THROW(Money() - largest - Money::fromUnits(1), Exception);
    const Money half = Money::fromWhole(50'000'000'000'000);
    EXPECT_EQ(half + (half - Money::fromUnits(1)), largest);
    Money sum = half;
    EXPECT_THROW(sum += half, Exception);
    EXPECT_EQ(sum, half);
}

// The module's formats, with "." grouping thousands and "," before decimals.
class MoneyText : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = FormatSettings::current();
        FormatSettings::current().thousandSeparator = QLatin1Char('.');
        FormatSettings::current().decimalSeparator = QLatin1Char(',');
    }
    void TearDown() override { FormatSettings::current() = saved; }

    FormatSettings saved;
};

TEST_F(MoneyText, DisplayFormatGroupsWithoutDecimals)
{
    const std::pair<double, const char *> cases[] = {
        {2500, "2.500"},
        {0, "0"},
        {999.4999, "999"},
        {999.5, "1.000"},
        {1234567.5, "1.234.568"},
        {-2500.5, "-2.501"},
        {-12, "-12"},
        {100, "100"},
        {1000000, "1.000.000"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(Money::fromDouble(value).toDisplayText(), QString(text)) << value;
}

TEST_F(MoneyText, EditFormatHasNoGroupingAndZeroIsEmpty)
{
    const std::pair<double, const char *> cases[] = {
        {0, ""}, {0.4, ""}, {2500, "2500"}, {-7.5, "-8"}, {1234567, "1234567"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(Money::fromDouble(value).toEditText(), QString(text)) << value;
}

TEST_F(MoneyText, PlainTextShowsDecimalsOnlyWhenPresent)
{
    EXPECT_EQ(Money::fromDouble(12.5).toPlainText(), "12,5");
    EXPECT_EQ(Money::fromDouble(150).toPlainText(), "150");
    EXPECT_EQ(Money::fromDouble(-0.0001).toPlainText(), "-0,0001");
}

// Text as a Dutch user types it: "," before the decimals, "." only between groups of three
// before them, a sign only in front.
TEST_F(MoneyText, ParsesTypedText)
{
    const std::pair<const char *, std::int64_t> cases[] = {
        {"12,5", 125000},
        {"2.500", 25000000},
        {"-3", -30000},
        {"0,0001", 1},
        {" 7 ", 70000},
        {",5", 5000},
        {"12,", 120000},
        {"1.234,5", 12345000},
        {"12.345", 123450000},
        {"-1.234.567,89", -12345678900},
        {"100.000.000", 1000000000000},
    };
    for (const auto &[text, units] : cases)
        EXPECT_EQ(Money::parse(text).units(), units) << text;
}

TEST_F(MoneyText, RefusesTextThatIsNoAmount)
{
    for (const char *text :
         {"abc",     ",",       "-",    "1,2,3",  "12,34567", "12.5x", "1e5",
          "--1",     "7.5",     "1.23", "12,5.3", "1.2345",   ".500",  "1234.567",
          "1.234.5", "12.345.", "5-",   "1-2",    "12,-5",    "+5",    "1..234"})
        EXPECT_THROW(Money::parse(text), EConvertError) << text;
}

// "#,0" and "#" of a stored double round once, from the double: 0.49995 is below a half.
TEST_F(MoneyText, DisplayOfAStoredDoubleRoundsOnce)
{
    const std::tuple<double, const char *, const char *> cases[] = {
        {0.49995, "0", ""},
        {-0.49995, "0", ""},
        {0.5, "1", "1"},
        {-0.5, "-1", "-1"},
        {2.49995, "2", "2"},
        {-1234.5, "-1.235", "-1235"},
        {1e15, "1.000.000.000.000.000", "1000000000000000"},
    };
    for (const auto &[stored, display, edit] : cases) {
        EXPECT_EQ(Money::displayText(stored), QString(display)) << stored;
        EXPECT_EQ(Money::editText(stored), QString(edit)) << stored;
    }
}

} // namespace
