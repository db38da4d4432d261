/*
 * Checks the limits on gift amounts at three points: how a stored amount is displayed, which typed
 * amounts may be posted, and when the sums of the lines grow too large to calculate with. Each
 * test seeds rows through db before openCall() and then works on the module. Where an amount or
 * sum is refused, snapshot() taken beforehand must equal the one afterwards, so a partly done
 * write also fails. Stored lines can hold amounts that typing would refuse, which is why the sum
 * tests put them straight into the database.
 */
#include "GiftDataFixture.h"
#include "TotalsInvariant.h"

#include "platform/EAbort.h"
#include "platform/Exception.h"
#include "platform/db/Table.h"

#include <typeinfo>

namespace {

const QString tooLarge = "U kunt maximaal € 100.000.000 ingeven";
const QString beyondRange = "Bedrag te groot om mee te rekenen";
// A QVariant without a value, used for a category or an amount that is absent from a line.
const QVariant null;

struct DisplayCase
{
    const char *name;
    double stored;
    QString shown; // "#,0"
};

class AmountDisplay
    : public GiftDataFixture
    , public ::testing::WithParamInterface<DisplayCase>
{
};

// The display rounds the stored double once, half away from zero; a value beyond the money
// range is still shown.
TEST_P(AmountDisplay, ShowsTheStoredAmountRoundedOnceToWholeEuros)
{
    addGifts({{"1", GetParam().stored}});
    openCall();
    EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("BEDRAG").displayText(), GetParam().shown);
}

// 0.49995 tells one rounding from two: rounded first to four decimals it would become 0.5 and then
// 1, whereas a single rounding gives 0. In the same way 1234567.49995 must not end in 568.
INSTANTIATE_TEST_SUITE_P(Cases, AmountDisplay,
                         ::testing::Values(DisplayCase{"JustBelowAHalf", 0.49995, "0"},
                                           DisplayCase{"NegativeJustBelowAHalf", -0.49995, "0"},
                                           DisplayCase{"AHalfGoesUp", 2.5, "3"},
                                           DisplayCase{"ANegativeHalfGoesDown", -2.5, "-3"},
                                           DisplayCase{"Grouped", 1234567.49995, "1.234.567"},
                                           DisplayCase{"BeyondTheMoneyRange", 1e15,
                                                       "1.000.000.000.000.000"}),
                         caseName<DisplayCase>);

struct TypedAmountCase
{
    const char *name;
    QString typed;
    // True when posting must throw and leave the line pending.
    bool refused;
};

class TypedAmount
    : public GiftDataFixture
    , public ::testing::WithParamInterface<TypedAmountCase>
{
};

TEST_P(TypedAmount, AnAmountBeyondAHundredMillionIsRefusedAndNeverStored)
{
    const TypedAmountCase &c = GetParam();
    db.addTotals(taxpayer);
    openCall();
    // Taken before typing, as the later comparison must show that the typed line never reached the
    // database.
    const QStringList before = snapshot();
    typeGift("1", c.typed);
    if (!c.refused) {
        module.PostPendingGiftEdits();
        // The taxpayer has no other gift lines in this test, so the query finds just the posted
        // amount.
        EXPECT_EQ(db.scalar("SELECT BEDRAG FROM Pga_Giften WHERE ID = ?", {taxpayer}),
                  Money::parse(c.typed).toDouble());
        return;
    }
    try {
        module.PostPendingGiftEdits();
        ADD_FAILURE() << "the amount was not refused";
    } catch (const Exception &error) {
        // The catch also takes derived classes, so the type is compared to make sure that it is
        // exactly Exception and not, for example, an engine error.
        EXPECT_EQ(typeid(error), typeid(Exception));
        EXPECT_EQ(error.message(), tooLarge);
    }
    // A refusal must not cost the user the input: the new line stays open with the typed amount in
    // it.
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
    EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("BEDRAG").asMoney(), Money::parse(c.typed));
    EXPECT_EQ(snapshot(), before);
}

// The limit itself passes on both sides of zero, and one cent more is already refused. Points
// group thousands and a comma starts the decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedAmount,
    ::testing::Values(TypedAmountCase{"AHundredMillionPasses", "100.000.000", false},
                      TypedAmountCase{"MinusAHundredMillionPasses", "-100000000", false},
                      TypedAmountCase{"OneMore", "100000001", true},
                      TypedAmountCase{"ACentMore", "100.000.000,01", true},
                      TypedAmountCase{"OneLessThanMinusAHundredMillion", "-100000001", true},
                      TypedAmountCase{"ABillion", "1.000.000.000", true}),
    caseName<TypedAmountCase>);

struct SumRangeCase
{
    const char *name;
    QList<GiftLine> lines;
};

class SumRange
    : public GiftDataFixture
    , public ::testing::WithParamInterface<SumRangeCase>
{
};

// Lines the host stored: a sum, or an amount, beyond the money range is reported by the
// recalculation, and neither the sums nor the total are written; the close stays open.
TEST_P(SumRange, ASumBeyondTheMoneyRangeIsReportedAndWrittenNowhere)
{
    addGifts(GetParam().lines);
    // The sums 5 and 6 and their total 11 agree with each other but not with the lines, so a
    // recalculation that wrote anything would change the snapshot.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 5, 6)", {taxpayer});
    db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 11)", {taxpayer});
    openCall();
    const QStringList before = snapshot();
    touchGiftLines();

    leaveGiftsPage();
    EXPECT_THROW(closeCall(), EAbort);

    const QString message = "Fout in berekening Giften\n" + beyondRange;
    // Leaving the page reports the failure once, and the close tries again and reports it a second
    // time before it throws.
    EXPECT_EQ(dialogs.texts(), QStringList({message, message}));
    EXPECT_EQ(snapshot(), before);
    // The calculated field also keeps the old total of 11 and not a half-finished one.
    EXPECT_EQ(module.Tbl_Totalen->fieldByName("CALC_TOTAAL").asMoney(), Money::fromWhole(11));
}

// The largest whole amount of fourteen digits. It may stand in a line by itself, but adding a
// second one of the same size goes beyond the range, even when the two are in different
// categories.
const GiftLine largest{"1", 99999999999999.0};

INSTANTIATE_TEST_SUITE_P(
    Cases, SumRange,
    ::testing::Values(SumRangeCase{"TenLinesOfFourteenDigits", QList<GiftLine>(10, largest)},
                      SumRangeCase{"TwoCategoriesTogether", {largest, {"2", 99999999999999.0}}},
                      SumRangeCase{"AnAmountBeyondTheRange", {{"2", 1e15}, {"1", 10.0}}}),
    caseName<SumRangeCase>);

struct CountedLinesCase
{
    const char *name;
    QList<GiftLine> lines;
    // Of a line of 10 typed in the call; without one, the first line is edited.
    QString typedCategory;
    bool refused;
};

class CountedLines
    : public GiftDataFixture
    , public ::testing::WithParamInterface<CountedLinesCase>
{
};

// Only lines of category exactly "1" or "2" count towards the range check of the sums:
// an amount beyond the range elsewhere, however alike its category, is left out; a line
// typed in the call is counted as the stored ones are, so nothing is written.
TEST_P(CountedLines, OnlyLinesOfCategoryOneOrTwoCountTowardsTheRangeCheck)
{
    const CountedLinesCase &c = GetParam();
    addGifts(c.lines);
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 5, 6)", {taxpayer});
    db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 11)", {taxpayer});
    openCall();
    // The line has to be posted here, so that it is one of the stored lines when the sums are
    // checked.
    if (!c.typedCategory.isEmpty()) {
        typeGift(c.typedCategory, "10");
        module.PostPendingGiftEdits();
    } else {
        touchGiftLines();
    }
    // Taken after the typed line is posted, otherwise that line itself would count as a change.
    const QStringList before = snapshot();

    leaveGiftsPage();
    if (c.refused) {
        EXPECT_THROW(closeCall(), EAbort);
        EXPECT_EQ(snapshot(), before);
        const QString message = "Fout in berekening Giften\n" + beyondRange;
        EXPECT_EQ(dialogs.texts(), QStringList({message, message}));
        return;
    }
    closeCall();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// Leaves room for less than 10: 99,999,999,999,995 + 10 = 100,000,000,000,005 has fifteen digits
// and is refused, while the amount alone passes.
const GiftLine nearlyLargest{"1", 99999999999995.0};

// The first case would fail if categories were trimmed, read as numbers or compared by their first
// character, since each lookalike carries 1e15. Lines without an amount add nothing. A typed 10
// tips the sum in category "1" or "2", but not in "3".
INSTANTIATE_TEST_SUITE_P(
    Cases, CountedLines,
    ::testing::Values(
        CountedLinesCase{"CategoriesThatOnlyLookAlike",
                         {{"1 ", 1e15},
                          {"01", 1e15},
                          {"12", 1e15},
                          {" 2", 1e15},
                          {"", 1e15},
                          {null, 1e15},
                          {"1", 100.0},
                          {"2", 40.0}},
                         "",
                         false},
        CountedLinesCase{"EmptyAmountsBesideLargeOnes",
                         {{"1", null}, {"2", null}, nearlyLargest},
                         "",
                         false},
        CountedLinesCase{"EditedLineCounted", {nearlyLargest, {"1", 10.0}}, "", true},
        CountedLinesCase{"TypedLineCounted", {nearlyLargest}, "1", true},
        CountedLinesCase{"TypedLineOfTheOtherCategoryCounted", {{"2", 99999999999995.0}}, "2", true},
        CountedLinesCase{"TypedLineOfNoCategoryLeftOut", {nearlyLargest}, "3", false}),
    caseName<CountedLinesCase>);

} // namespace
