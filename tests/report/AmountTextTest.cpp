/*
 * Formats one amount in three ways, grouped, plain and with the euro sign, and compares each with
 * the text a case expects.
 */
#include "report/AmountText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase
{
    // Ten thousand units make one euro: 12345000 is 1234,50.
    std::int64_t units;
    QString grouped;
    QString plain;
    QString euros;
};

class AmountTextTest : public ::testing::TestWithParam<AmountCase>
{
};

} // namespace

TEST_P(AmountTextTest, WritesCentsWithADecimalCommaRoundingHalfAwayFromZero)
{
    const AmountCase &c = GetParam();
    EXPECT_EQ(AmountText::grouped(Money::fromUnits(c.units)), c.grouped);
    EXPECT_EQ(AmountText::plain(Money::fromUnits(c.units)), c.plain);
    EXPECT_EQ(AmountText::euros(Money::fromUnits(c.units)), c.euros);
}

// The edge cases round at half a cent, 50 units: 9999950 is 999,995 and carries over to 1.000,00,
// and -50 becomes -0,01. -49 rounds to zero and must lose its minus sign; 1230049 drops its last
// 49 units.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountTextTest,
                         ::testing::Values(AmountCase{0, "0,00", "0,00", "€ 0,00"},
                                           AmountCase{12345000, "1.234,50", "1234,50", "€ 1.234,50"},
                                           AmountCase{-12345000, "-1.234,50", "-1234,50",
                                                      "€ -1.234,50"},
                                           AmountCase{9999950, "1.000,00", "1000,00", "€ 1.000,00"},
                                           AmountCase{-49, "0,00", "0,00", "€ 0,00"},
                                           AmountCase{-50, "-0,01", "-0,01", "€ -0,01"},
                                           AmountCase{12345678900000, "1.234.567.890,00",
                                                      "1234567890,00", "€ 1.234.567.890,00"},
                                           AmountCase{1230049, "123,00", "123,00", "€ 123,00"}));
