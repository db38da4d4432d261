#include "platform/EConvertError.h"
#include "platform/FormatSettings.h"
#include "platform/db/Money.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(Money::fromDouble(GetParam().stored).units(), GetParam().units)
        << GetParam().stored;
}

// A stored double is exactly halfway between two ten-thousandths only when it is an odd
// multiple of 1/32 (0.03125 * 10000 = 312.5): those ties go to the even neighbour. Every
// other decimal with a fifth digit 5 is stored a little above or below the half, and
// rounds to the side it lies on, even where the double product x * 10000 lands on the half.
INSTANTIATE_TEST_SUITE_P(
    Money, MoneyFromDouble,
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

TEST(Money, TheTiesAreExactHalvesOfTheDoubleProduct)
{
    for (double tie : {0.03125, 0.09375, 0.15625, 0.21875, 1.03125}) {
        const double product = tie * 10000.0;
        EXPECT_EQ(product - std::floor(product), 0.5) << tie;
        EXPECT_EQ(std::fma(tie, 10000.0, -product), 0.0) << tie << " is not exact";
    }
}

TEST(Money, SumsAreExactToFourDecimals)
{
    Money sum;
    double doubleSum = 0;
    for (int i = 0; i < 10; ++i) {
        sum += Money::fromDouble(0.1);
        doubleSum += 0.1;
    }
    EXPECT_NE(doubleSum, 1.0);
    EXPECT_EQ(sum, Money::fromWhole(1));
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    EXPECT_EQ(Money::fromDouble(1e11) + Money::fromDouble(0.0001) - Money::fromDouble(1e11),
              Money::fromUnits(1));
    EXPECT_EQ(Money::fromUnits(3).toDouble(), 0.0003);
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
        {2500, "2.500"},         {0, "0"},          {999.4999, "999"},  {999.5, "1.000"},
        {1234567.5, "1.234.568"}, {-2500.5, "-2.501"}, {-12, "-12"},     {100, "100"},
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

TEST_F(MoneyText, ParsesTypedText)
{
    const std::pair<const char *, std::int64_t> cases[] = {
        {"12,5", 125000}, {"2.500", 25000000}, {"-3", -30000}, {"0,0001", 1},
        {" 7 ", 70000},   {",5", 5000},        {"12,", 120000},
    };
    for (const auto &[text, units] : cases)
        EXPECT_EQ(Money::parse(text).units(), units) << text;
}

TEST_F(MoneyText, RefusesTextThatIsNoAmount)
{
    for (const char *text : {"abc", ",", "-", "1,2,3", "12,34567", "12.5x", "1e5", "--1"})
        EXPECT_THROW(Money::parse(text), EConvertError) << text;
}

} // namespace
