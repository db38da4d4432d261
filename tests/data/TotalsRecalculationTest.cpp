/*
 * Checks when the stored sums per gift category are recalculated and what the totals row derives
 * from them. Changes to lines make the sums stale; leaving the page or closing then stores new
 * ones, which are compared in the database, in the calculated fields and in the progress requests.
 * Counting statements shows that nothing runs while the sums are current. Other cases cover a
 * refused update, a stale state that outlasts another taxpayer's call, and the split of the total
 * between taxpayer and partner. Calculated amounts are compared in ten-thousandths, so 390 is
 * 3900000.
 */
#include "GiftDataFixture.h"
#include "TotalsInvariant.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace {

struct SumCase
{
    const char *name;
    QList<GiftLine> lines;
    QString sums;      // NORM_GIFTEN|GIFTEN_PU as stored
    qint64 totalUnits; // CALC_TOTAAL in ten-thousandths
};

// Stands for an empty category or amount in the cases, as distinct from the empty text "".
const QVariant null;

class Sums
    : public GiftDataFixture
    , public ::testing::WithParamInterface<SumCase>
{
};

TEST_P(Sums, LeavingTheGiftsPageStoresTheCategorySumsOfTheStoredLines)
{
    addGifts(GetParam().lines);
    // None of the cases adds up to 999, so a sum that was not rewritten is noticed.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 999, 999)", {taxpayer});
    const QStringList othersBefore = snapshot(other);
    openCall();
    touchGiftLines();
    view.clear();

    leaveGiftsPage();

    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{GetParam().sums});
    EXPECT_EQ(module.Tbl_Totalen->fieldByName("CALC_TOTAAL").asMoney().units(),
              GetParam().totalUnits);
    // The query still holds the statement that ran last, which is the one for category 2; category
    // 1 was handled before it.
    EXPECT_EQ(module.Qry_Totalen->sql(),
              QStringList({"UPDATE \"Tot_Pga.db\" SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM "
                           "\"Pga_Giften.db\"",
                           "WHERE CAT = \"2\" AND ID = :IDD) WHERE ID = :IDD"}));
    // The maximum is 2 because there are two statements, one per category; each gives one step,
    // and the bar then returns to 0.
    EXPECT_EQ(view.calls("progress"),
              QStringList({"progress maximum 2", "progress position 0", "progress step",
                           "progress step", "progress position 0"}));
    EXPECT_TRUE(module.GiftTotalsCurrent());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(snapshot(other), othersBefore);
}

// SQL's SUM skips empty amounts and gives NULL, not 0, when no amount is left, hence "100|NULL"
// for a category without lines. The calculated total counts that NULL as nothing: 100 gives
// 1000000. Lines with an empty category fall outside both sums, so the 500 and 600 are not in the
// 140. FractionsExact expects exactly 3000 units for 0.1 + 0.2, a sum that binary floating point
// does not hit exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sums,
    ::testing::Values(
        SumCase{"BothCategories", {{"1", 100.0}, {"1", 250.0}, {"2", 40.0}}, "350|40", 3900000},
        SumCase{"NegativeAmounts", {{"1", 100.0}, {"1", -30.5}, {"2", -5.0}}, "69.5|-5", 645000},
        SumCase{"EmptyCategoryInNeither",
                {{null, 500.0}, {"", 600.0}, {"1", 100.0}, {"2", 40.0}},
                "100|40",
                1400000},
        SumCase{"EmptyAmountAddsNothing",
                {{"1", null}, {"1", 100.0}, {"2", 40.0}},
                "100|40",
                1400000},
        SumCase{"CategoryWithoutLinesIsEmpty", {{"1", 100.0}}, "100|NULL", 1000000},
        SumCase{"CategoryWithOnlyEmptyAmountsIsEmpty",
                {{"1", 100.0}, {"2", null}},
                "100|NULL",
                1000000},
        SumCase{"NoLinesAtAll", {}, "NULL|NULL", 0},
        SumCase{"BothDeclarantsSummedTogether",
                {{"1", 100.0, "1"}, {"1", 250.0, "2"}, {"2", 40.0, "2"}},
                "350|40",
                3900000},
        SumCase{"FractionsExact", {{"1", 0.1}, {"2", 0.2}}, "0.1|0.2", 3000}),
    caseName<SumCase>);

class Recalculation : public GiftDataFixture
{
protected:
    // The stored 5 and 6 disagree with the lines' 100 and 40, so the sums are stale from the start
    // unless a test corrects them first.
    Recalculation()
    {
        db.addGift(taxpayer, "1", 100.0);
        db.addGift(taxpayer, "2", 40.0);
        db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 5, 6)", {taxpayer});
    }

    void changeFirstAmount(const QString &amount)
    {
        // The first row is the category 1 line of 100. The edit is left pending, so the new amount
        // counts only after a post, which leaveGiftsPage does.
        module.Tbl_Pga_Giften->first();
        module.Tbl_Pga_Giften->edit();
        module.Tbl_Pga_Giften->fieldByName("BEDRAG").setText(amount);
    }

    QStringList sums()
    {
        return db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer});
    }
};

TEST_F(Recalculation, PageChangesWithoutAChangedLineRunNoStatement)
{
    // Brings the stored sums in line with the lines; with the 5 and 6 of the constructor the first
    // page change would recalculate.
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 100, GIFTEN_PU = 40 WHERE ID = ?", {taxpayer});
    openCall();
    view.clear();
    // Taken after opening, whose own statements must not count.
    qint64 before = Connection::statementCount();
    leaveGiftsPage();
    EXPECT_EQ(Connection::statementCount(), before);
    EXPECT_EQ(view.calls("progress"), QStringList());

    // A real change must still trigger one recalculation, after which the next page change runs
    // nothing again.
    changeFirstAmount("150");
    leaveGiftsPage();
    EXPECT_EQ(sums(), QStringList{"150|40"});
    view.clear();
    before = Connection::statementCount();
    leaveGiftsPage();
    EXPECT_EQ(Connection::statementCount(), before);
    EXPECT_EQ(view.calls("progress"), QStringList());
    EXPECT_EQ(dialogs.texts(), QStringList());
}

// Sums the lines do not add up to, as a call that ended before its recalculation leaves
// them: the first page change puts them right without a line being touched.
TEST_F(Recalculation, StoredSumsThatTheLinesDoNotAddUpToAreRecalculated)
{
    openCall();
    view.clear();

    leaveGiftsPage();

    EXPECT_EQ(sums(), QStringList{"100|40"});
    EXPECT_EQ(view.calls("progress"),
              QStringList({"progress maximum 2", "progress position 0", "progress step",
                           "progress step", "progress position 0"}));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

// Another taxpayer's call recalculating does not make the first taxpayer's stale sums count
// as current.
TEST_F(Recalculation, SumsLeftStaleByAFailedCloseStayStaleThroughAnotherTaxpayersCall)
{
    // The sums start out correct, so the staleness tested below comes only from the line of 70
    // that is added.
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 100, GIFTEN_PU = 40 WHERE ID = ?", {taxpayer});
    db.refuseUpdates("Tot_Pga", "Tot_Pga geblokkeerd", "NORM_GIFTEN");
    openCall();
    typeGift("1", "70");
    // Stores the 70 before the write-back fails. The lines then add up to 170 in category 1, while
    // Tot_Pga keeps 100.
    module.PostPendingGiftEdits();
    EXPECT_ANY_THROW(module.WriteBackGiftTotals());
    module.DiscardPendingEdits();
    module.CloseGiftTables();
    db.allowUpdates("Tot_Pga");
    // The same module serves this call, and it ends with current sums for the other taxpayer. That
    // state must not carry over to the first one.
    openCall(1, other);
    leaveGiftsPage();
    closeCall();
    // Confirms that the sums are still stale; otherwise the check after the last call would prove
    // nothing.
    ASSERT_EQ(sums(), QStringList{"100|40"});
    dialogs.clear();

    // No line is touched and the page is not left, so closing alone has to notice the difference
    // and store 170.
    openCall();
    closeCall();

    EXPECT_EQ(sums(), QStringList{"170|40"});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
    EXPECT_TRUE(totalsMatchLines(db, other));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(Recalculation, DeletingTheLastLineOfACategoryEmptiesItsSum)
{
    openCall();
    changeFirstAmount("150");
    // This leave makes the sums current, so the deletion below has to make them stale again by
    // itself.
    leaveGiftsPage();
    module.Tbl_Pga_Giften->last();
    ASSERT_EQ(module.Tbl_Pga_Giften->fieldByName("CAT").asString(), "2");
    module.Tbl_Pga_Giften->deleteRecord();
    leaveGiftsPage();
    EXPECT_EQ(sums(), QStringList{"150|NULL"});
    // The emptied sum counts as nothing in the total: 150 and NULL give 150.
    EXPECT_EQ(module.Tbl_Totalen->fieldByName("CALC_TOTAAL").asMoney(), Money::fromWhole(150));
}

TEST_F(Recalculation, FailingFirstStatementShowsOneMessageAndIsNotRetriedUntilALineChanges)
{
    db.refuseUpdates("Tot_Pga", "NORM_GIFTEN geblokkeerd", "NORM_GIFTEN");
    openCall();
    changeFirstAmount("150");
    module.PostPendingGiftEdits();
    // Cleared after the post, so that the list holds only the progress of the recalculation.
    view.clear();

    module.RecalculateGiftTotals();

    const QString message = "Fout in berekening Giften\n"
                            + TempDatabase::refusedText("NORM_GIFTEN geblokkeerd");
    EXPECT_EQ(dialogs.texts(), QStringList{message});
    EXPECT_EQ(sums(), QStringList{"5|6"}); // the second statement did not run either
    EXPECT_EQ(module.Qry_Totalen->sql().value(0),
              "UPDATE \"Tot_Pga.db\" SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM "
              "\"Pga_Giften.db\"");
    // The total follows the sums that are still stored, 5 + 6 = 11, and not the changed line.
    EXPECT_EQ(module.Tbl_Totalen->fieldByName("CALC_TOTAAL").asMoney(), Money::fromWhole(11));
    // There is no step, because the first statement failed before reaching it; the position still
    // goes back to 0, so the bar does not stay partly filled.
    EXPECT_EQ(view.calls("progress"),
              QStringList({"progress maximum 2", "progress position 0", "progress position 0"}));
    // The sums count as current even after the failure. That keeps each page change from repeating
    // the same message; the next changed line makes them stale again.
    EXPECT_TRUE(module.GiftTotalsCurrent());

    const qint64 before = Connection::statementCount();
    leaveGiftsPage();
    EXPECT_EQ(Connection::statementCount(), before);
    EXPECT_EQ(dialogs.texts(), QStringList{message});

    // A new change brings a new attempt, and as the update is still refused, the same message
    // appears a second time.
    changeFirstAmount("160");
    leaveGiftsPage();
    EXPECT_EQ(dialogs.texts(), QStringList({message, message}));

    db.allowUpdates("Tot_Pga");
    changeFirstAmount("170");
    leaveGiftsPage();
    EXPECT_EQ(sums(), QStringList{"170|40"});
    // Still two: the attempt that succeeded showed nothing.
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// The totals row is not read anew when only the share changes: its parts follow each share
// stored, back to one it had before.
TEST_F(Recalculation, ThePartsFollowEachShareStoredWhileTheTotalsStayTheSame)
{
    // Together with the constructor's lines the categories now add up to 450 and 80, while Tot_Pga
    // is set to 350 and 40. The total therefore stays 390 as long as only shares are posted;
    // leaving the page at the end recalculates it from the lines.
    addGifts({{"1", 350.0}, {"2", 40.0}});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, 12.5)", {taxpayer});
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 350, GIFTEN_PU = 40 WHERE ID = ?", {taxpayer});
    openCall();
    Table &totals = *module.Tbl_Totalen;
    // 25% of 390 is 97.5, leaving 292.5; 12.5% is 48.75, leaving 341.25; an empty share counts as
    // 0 and leaves the whole 390. The second step returns to the share stored at the start, so
    // parts left over from the step before would show.
    const struct
    {
        QString typed;
        qint64 partnerUnits;
        qint64 taxpayerUnits;
    } steps[] = {{"25", 975000, 2925000}, {"12,5", 487500, 3412500}, {"", 0, 3900000}};
    for (const auto &step : steps) {
        typeShare(step.typed);
        // Posts the share without reopening the tables, so the parts must follow from the post
        // itself.
        module.PostPendingGiftEdits();
        EXPECT_EQ(totals.fieldByName("CALC_AANDEELPARTNER").asMoney().units(), step.partnerUnits)
            << step.typed.toStdString();
        EXPECT_EQ(totals.fieldByName("CALC_AANDEELBELPL").asMoney().units(), step.taxpayerUnits)
            << step.typed.toStdString();
        EXPECT_EQ(totals.fieldByName("CALC_TOTAAL").asMoney().units(), 3900000);
    }
    leaveGiftsPage();
    closeCall();
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

struct ShareCase
{
    const char *name;
    QVariant share; // of the share row; no row when invalid
    double norm;
    double pu;
    qint64 totalUnits;
    qint64 partnerUnits;
    qint64 taxpayerUnits;
};

class CalculatedShares
    : public GiftDataFixture
    , public ::testing::WithParamInterface<ShareCase>
{
};

TEST_P(CalculatedShares, TotalsRowSplitsTheTotalByTheShareRoundedOnceTiesToEven)
{
    const ShareCase &c = GetParam();
    if (c.share.isValid())
        db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, ?)", {taxpayer, c.share});
    // No gift lines are added and the page is not left, so the fields are worked out from exactly
    // these sums as soon as the tables open.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, ?, ?)",
            {taxpayer, c.norm, c.pu});
    openCall();
    Table &totals = *module.Tbl_Totalen;
    EXPECT_EQ(totals.fieldByName("CALC_TOTAAL").asMoney().units(), c.totalUnits);
    EXPECT_EQ(totals.fieldByName("CALC_AANDEELPARTNER").asMoney().units(), c.partnerUnits);
    EXPECT_EQ(totals.fieldByName("CALC_AANDEELBELPL").asMoney().units(), c.taxpayerUnits);
}

// Both parts are rounded on their own, a tie going to the even unit, so they need not add up to
// the total: half of 3 units is 1.5, which gives 2 and 2. A quarter of 2 units is 0.5 and becomes
// 0, while the other 1.5 becomes 2. The percentage keeps its decimals: 12.3456% of 1000 is
// 123.456. A share above 100 is not cut off: 150% of 390 is 585, which leaves the taxpayer -195.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatedShares,
    ::testing::Values(ShareCase{"TwelveAndAHalf", 12.5, 350.0, 40.0, 3900000, 487500, 3412500},
                      ShareCase{"NoShareRow", QVariant(), 350.0, 40.0, 3900000, 0, 3900000},
                      ShareCase{"EmptyShare", null, 100.0, 0.0, 1000000, 0, 1000000},
                      ShareCase{"TieGoesToEvenUp", 50.0, 0.0003, 0.0, 3, 2, 2},
                      ShareCase{"TieGoesToEvenDown", 25.0, 0.0002, 0.0, 2, 0, 2},
                      ShareCase{"NegativeTie", 50.0, -0.0003, 0.0, -3, -2, -2},
                      ShareCase{"PercentNotRoundedFirst", 12.3456, 1000.0, 0.0, 10000000, 1234560,
                                8765440},
                      ShareCase{"ShareAboveHundred", 150.0, 390.0, 0.0, 3900000, 5850000, -1950000}),
    caseName<ShareCase>);

} // namespace
