/*
 * Checks the number and date formats that ApplyRegionalFormats puts into the shared
 * FormatSettings::current(), both directly and through the money and date functions that use them.
 * The fixture sets other separators first and then applies the module's, so each test starts from
 * the applied state. Because the settings are shared by the whole process, they are set back to
 * the system's after each test. The last test is separate and checks how two registry key
 * constants join.
 */
#include "support/RegionalFormats.h"
#include "platform/FormatSettings.h"
#include "platform/db/Money.h"
#include "support/SharedConstants.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class RegionalFormats : public testing::Test
{
protected:
    void SetUp() override
    {
        // Start from formats unlike the module's, as a system in another region gives.
        FormatSettings &formats = FormatSettings::current();
        formats = FormatSettings::fromSystem();
        // On a system that already uses a decimal comma, the tests could pass even if
        // ApplyRegionalFormats did nothing. These three values rule that out, so they must be set
        // after fromSystem() and before the call below.
        formats.decimalSeparator = QLatin1Char('.');
        formats.thousandSeparator = QLatin1Char(',');
        formats.dateSeparator = QLatin1Char('/');
        ApplyRegionalFormats();
    }
    void TearDown() override { FormatSettings::current() = FormatSettings::fromSystem(); }
};

TEST_F(RegionalFormats, MoneyIsShownWithTheModulesSeparators)
{
    // Units are ten-thousandths, so 125000 is 12,5. The display text has no decimals and rounds
    // halves away from zero: 12,5 shows as 13 and -2500,5 as -2.501. The plain text keeps the
    // decimals and leaves out the thousand separators.
    const struct
    {
        Money value;
        const char *display; // "#,0"
        const char *plain;
    } cases[] = {
        {Money::fromWhole(2500), "2.500", "2500"},
        {Money::fromUnits(125000), "13", "12,5"},
        {Money::fromWhole(1234567), "1.234.567", "1234567"},
        {Money::fromUnits(-25005000), "-2.501", "-2500,5"},
        {Money::fromWhole(999), "999", "999"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.toDisplayText(), QString::fromUtf8(c.display)) << c.display;
        EXPECT_EQ(c.value.toPlainText(), QString::fromUtf8(c.plain)) << c.plain;
    }
}

TEST_F(RegionalFormats, TypedNumbersAreReadWithTheModulesSeparators)
{
    // The point only groups digits here: "2.500" is two and a half thousand, or 25000000 units,
    // and not 2.5.
    const struct
    {
        const char *typed;
        std::int64_t units;
    } cases[] = {
        {"12,5", 125000}, {"2.500", 25000000}, {"1.234.567,25", 12345672500},
        {"-0,75", -7500}, {"100", 1000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.typed)).units(), c.units) << c.typed;
}

TEST_F(RegionalFormats, DatesUseDayMonthYearWithDashes)
{
    const FormatSettings &formats = FormatSettings::current();
    // Day, month and year all differ, so a swapped order would show.
    const QDate april(2008, 4, 1);
    EXPECT_EQ(april.toString(formats.shortDateFormat), QStringLiteral("01-04-08"));
    EXPECT_EQ(april.toString(formats.longDateFormat), QStringLiteral("01-04-2008"));
    // The quarter constants are texts that are read with the long date format. Changing that
    // format without changing them would make these dates invalid.
    EXPECT_EQ(QDate::fromString(SecondQuarterStart, formats.longDateFormat), april);
    EXPECT_EQ(QDate::fromString(FourthQuarterStart, formats.longDateFormat), QDate(2008, 10, 1));
    EXPECT_EQ(formats.dateSeparator, QLatin1Char('-'));
    EXPECT_EQ(formats.timeSeparator, QLatin1Char(':'));
    EXPECT_EQ(formats.currencySymbol, QStringLiteral("€"));
}

TEST_F(RegionalFormats, ApplyingAgainChangesNothing)
{
    // This must be a copy. A reference would see the second call's changes and be compared with
    // itself.
    const FormatSettings first = FormatSettings::current();
    ApplyRegionalFormats();
    const FormatSettings &second = FormatSettings::current();
    EXPECT_EQ(second.shortDateFormat, first.shortDateFormat);
    EXPECT_EQ(second.longDateFormat, first.longDateFormat);
    EXPECT_EQ(second.decimalSeparator, first.decimalSeparator);
    EXPECT_EQ(second.thousandSeparator, first.thousandSeparator);
    EXPECT_EQ(second.dateSeparator, first.dateSeparator);
    EXPECT_EQ(second.timeSeparator, first.timeSeparator);
    EXPECT_EQ(second.currencySymbol, first.currencySymbol);
    EXPECT_EQ(Money::fromWhole(2500).toDisplayText(), QStringLiteral("2.500"));
}

TEST(SharedConstants, WindowSettingsKeyHasOneBackslashBetweenItsParts)
{
    // Neither constant alone shows whether the joint is right: a backslash on both sides would
    // double it, and none would run the parts together.
    EXPECT_EQ(YearSettingsKey + WindowInfoKey,
              QStringLiteral("\\Software\\Zyl\\Z2008\\WindowInfo"));
}

} // namespace
