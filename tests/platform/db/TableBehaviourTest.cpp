/*
 * Runs a Table against a temporary database and checks both what its caller sees and what ends up
 * on disk. Most tests fill the database through a helper, open the tables, act through the Table
 * and then read the rows back with plain SQL. That second look matters because a field can show a
 * value that was never stored. The parameterized suites keep their cases in arrays whose lambdas
 * bring the table into a state, and every case starts from its own fresh fixture.
 */
#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "data/GiftTables.h"
#include "platform/db/EngineError.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

TEST(TableDetail, FollowsItsMasterAndFillsIdOfNewRows)
{
    TempDatabase db;
    const int a = db.addTaxpayer("A", "", "N");
    const int b = db.addTaxpayer("B", "", "J");
    db.addGift(a, "1", 100.0);
    db.addGift(b, "2", 40.0);
    db.addGift(b, "1", 5.0);
    LinkedGifts t;
    t.open();

    // The master opens on its first row, A, so the detail starts with A's single line.
    EXPECT_EQ(lineAmounts(t.gifts), QStringList({"100"}));
    ASSERT_TRUE(t.payers.findKey({b}));
    // B's lines come in the order they were added, not by CAT: the line with CAT 2 stands before
    // the one with CAT 1.
    EXPECT_EQ(lineAmounts(t.gifts), QStringList({"40", "5"}));
    t.payers.prior();
    EXPECT_EQ(lineAmounts(t.gifts), QStringList({"100"}));
    // Back to B, since the append below takes its ID from the master's current row.
    t.payers.next();

    t.gifts.append();
    // The link fills ID as soon as the row is appended, while NR stays NULL until the database
    // hands out a number at the post.
    EXPECT_EQ(t.gifts.fieldByName("ID").asInteger(), b);
    EXPECT_TRUE(t.gifts.fieldByName("NR").isNull());
    t.gifts.fieldByName("CAT").setString("2");
    t.gifts.post();
    // The newest line has the highest NR. Asking the database for it shows that the post brought
    // the assigned number back into the field.
    const QVariant newNr = db.scalar("SELECT max(NR) FROM Pga_Giften");
    EXPECT_EQ(t.gifts.fieldByName("NR").asInteger(), newNr.toInt());
    EXPECT_EQ(db.rows("SELECT ID, CAT FROM Pga_Giften WHERE NR = ?", {newNr}),
              QStringList({QString("%1|2").arg(b)}));
}

// The detail's re-read fails: the error goes to the operation that moved the master, never
// through Qt's signals, and the master's own listeners are still told.
TEST(TableDetail, AFailingReReadGoesToTheOperationThatMovedTheMaster)
{
    TempDatabase db;
    const int a = db.addTaxpayer("A", "", "N");
    const int b = db.addTaxpayer("B", "", "J");
    db.addGift(a, "1", 100.0);
    db.addGift(b, "2", 40.0);
    LinkedGifts t;
    t.open();
    int told = 0;
    QObject::connect(&t.payersSource, &DataSource::dataChanged, [&told] { ++told; });
    // With the detail's table renamed, its next read fails, while the master's own table can still
    // be read.
    db.exec("ALTER TABLE Pga_Giften RENAME TO Weg");

    EXPECT_THROW(t.payers.next(), EngineError);
    // The exception does not undo the move: the master already stands on B.
    EXPECT_EQ(t.payers.fieldByName("ID").asInteger(), b);
    EXPECT_GT(told, 0);

    // Once the table has its old name again, the next move of the master fills the detail as
    // usual, so the failure did not break the link.
    db.exec("ALTER TABLE Weg RENAME TO Pga_Giften");
    t.payers.prior();
    EXPECT_EQ(lineAmounts(t.gifts), QStringList({"100"}));
}

TEST(TableDetail, ShowsNoRowsWhileTheMasterIsEmpty)
{
    TempDatabase db;
    // This line has ID 0, so it would show up if the empty master's missing ID were taken as 0.
    db.exec("INSERT INTO Pga_Giften (ID, CAT, BEDRAG) VALUES (0, '1', 5)");
    LinkedGifts t;
    t.open();
    EXPECT_TRUE(t.payers.isEmpty());
    EXPECT_TRUE(t.gifts.isEmpty());
}

TEST(TableEdit, OnATableWithoutRowsAppends)
{
    LinkedGiftsDatabase f;
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.t.gifts.isEmpty());
    // With no row to edit, the table goes to Insert instead. The pending row counts as a record,
    // and its ID comes from the master as with an append.
    f.t.gifts.edit();
    EXPECT_EQ(f.t.gifts.state(), DataSetState::Insert);
    EXPECT_EQ(f.t.gifts.recordCount(), 1);
    EXPECT_EQ(f.t.gifts.fieldByName("ID").asInteger(), f.id);
}

TEST(TablePost, LeavesTheHostsFieldAsItWas)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    // Only this SQL sets HOST_NOTITIE. A post that wrote the column from the table's side would
    // lose the text.
    f.db.exec("UPDATE Pga_Giften SET HOST_NOTITIE = 'keep'");
    ASSERT_TRUE(f.open());
    f.t.gifts.edit();
    f.t.gifts.fieldByName("BEDRAG").setText("45");
    f.t.gifts.fieldByName("OMSCHRIJVING").setString("Kerk");
    f.t.gifts.post();
    EXPECT_EQ(f.db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG, HOST_NOTITIE FROM Pga_Giften"),
              QStringList({"1|Kerk|45|keep"}));
}

// One state to refresh from. The pending function leaves the gifts table with or without an
// unsaved row, and the two lists give the amounts expected after the refresh.
struct RefreshCase
{
    const char *name;
    std::function<void(Table &)> pending;
    // Amounts in the order of NR, read by SQL.
    QStringList onDisk;
    QStringList shown;
};

class TableRefresh : public testing::TestWithParam<RefreshCase>
{
};

// A changed row must be posted and an untouched one dropped before the rows are read again,
// otherwise the amounts shown would differ from those on disk.
TEST_P(TableRefresh, SettlesThePendingRowThenReReads)
{
    LinkedGiftsDatabase f({{"1", 100.0}, {"1", 200.0}});
    ASSERT_TRUE(f.open());
    GetParam().pending(f.t.gifts);
    f.db.addGift(f.id, "2", 300.0); // stored by the host meanwhile
    f.t.gifts.refresh();
    EXPECT_EQ(f.t.gifts.state(), DataSetState::Browse);
    EXPECT_EQ(f.db.rows("SELECT BEDRAG FROM Pga_Giften ORDER BY NR"), GetParam().onDisk);
    EXPECT_EQ(lineAmounts(f.t.gifts), GetParam().shown);
}

// The host's 300 is stored after the pending change but before the refresh. An inserted 7 gets its
// NR only at the post, so it comes after 300 in both lists.
const RefreshCase refreshCases[] = {
    {"ChangedEditIsPosted",
     [](Table &t) {
         t.edit();
         t.fieldByName("BEDRAG").setMoney(Money::fromWhole(150));
     },
     {"150", "200", "300"},
     {"150", "200", "300"}},
    {"UnchangedEditIsDropped",
     [](Table &t) { t.edit(); },
     {"100", "200", "300"},
     {"100", "200", "300"}},
    {"ChangedInsertIsPosted",
     [](Table &t) {
         t.append();
         t.fieldByName("BEDRAG").setMoney(Money::fromWhole(7));
     },
     {"100", "200", "300", "7"},
     {"100", "200", "300", "7"}},
    {"UntouchedInsertIsDropped",
     [](Table &t) { t.append(); },
     {"100", "200", "300"},
     {"100", "200", "300"}},
};

INSTANTIATE_TEST_SUITE_P(Table, TableRefresh, testing::ValuesIn(refreshCases),
                         caseName<RefreshCase>);

// The cursor follows the record, not the position: the line of 200 moves from place 1 to place 0
// once the line before it is deleted.
TEST(TableRefresh, KeepsTheCursorOnTheSameRecord)
{
    LinkedGiftsDatabase f({{"1", 100.0}, {"1", 200.0}});
    ASSERT_TRUE(f.open());
    f.t.gifts.next();
    f.db.exec("DELETE FROM Pga_Giften WHERE BEDRAG = 100");
    f.t.gifts.refresh();
    EXPECT_EQ(f.t.gifts.recNo(), 0);
    EXPECT_EQ(f.t.gifts.fieldByName("BEDRAG").asMoney(), Money::fromWhole(200));
}

// A way to leave the table outside Edit and Insert, and the field that must then refuse a value.
// The last case is in Edit but aims at the auto-increment field, which refuses it even there.
struct WriteCase
{
    const char *name;
    std::function<void(Table &)> prepare;
    const char *field;
};

class TableWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(TableWrite, OutsideEditOrInsertIsAnError)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    ASSERT_TRUE(f.open());
    GetParam().prepare(f.t.gifts);
    EXPECT_THROW(f.t.gifts.fieldByName(GetParam().field).setString("2"), EngineError);
    // The last case is still in Edit here, so cancel ends it before the disk is compared. The
    // refused value 2 differs from both stored values, CAT 1 and NR 1, so a write to either would
    // show.
    f.t.gifts.cancel();
    EXPECT_EQ(f.db.rows("SELECT CAT, NR FROM Pga_Giften"), QStringList({"1|1"}));
}

const WriteCase writeCases[] = {
    {"InBrowse", [](Table &) {}, "CAT"},
    {"WhenClosed", [](Table &t) { t.close(); }, "CAT"},
    {"AfterPost",
     [](Table &t) {
         t.edit();
         t.post();
     },
     "CAT"},
    {"AfterCancel",
     [](Table &t) {
         t.edit();
         t.cancel();
     },
     "CAT"},
    {"ToTheAutoIncrementFieldInEdit", [](Table &t) { t.edit(); }, "NR"},
};

INSTANTIATE_TEST_SUITE_P(Table, TableWrite, testing::ValuesIn(writeCases), caseName<WriteCase>);

struct WidthCase
{
    const char *name;
    const char *field;
    QString text;
    QString refusal; // empty: taken
};

class TableTextWidth : public testing::TestWithParam<WidthCase>
{
};

// A text set by code wider than its field is refused with the field's name and width, and
// the field keeps what it held: never cut off.
TEST_P(TableTextWidth, ATextWiderThanItsFieldIsRefused)
{
    const WidthCase &c = GetParam();
    LinkedGiftsDatabase f({{"1", 100.0}});
    ASSERT_TRUE(f.open());
    f.t.gifts.edit();
    Field &field = f.t.gifts.fieldByName(c.field);
    const QString before = field.asString();
    // Both ways out are checked: a text taken against expectation fails after setString, and an
    // unexpected refusal fails because its message is compared with an empty one.
    try {
        field.setString(c.text);
        EXPECT_TRUE(c.refusal.isEmpty()) << "taken: " << c.text.toStdString();
    } catch (const Exception &error) {
        // The catch also takes classes derived from Exception; comparing the types asks for
        // Exception itself.
        EXPECT_EQ(typeid(error), typeid(Exception));
        EXPECT_EQ(error.message(), c.refusal);
    }
    // The post runs after a refusal too, and must then store what the field held before.
    f.t.gifts.post();
    const QString stored = c.refusal.isEmpty() ? c.text : before;
    EXPECT_EQ(f.db.scalar(QString("SELECT %1 FROM Pga_Giften").arg(c.field)).toString(), stored);
}

// The cases lie on both sides of a limit: 70 characters are taken and 71 refused. The message says
// "teken" for a width of 1 and "tekens" for 70.
const WidthCase widthCases[] = {
    {"CategoryOfOne", "CAT", "2", {}},
    {"CategoryOfTwo", "CAT", "11", "Veld CAT kan ten hoogste 1 teken bevatten"},
    {"DescriptionOf70", "OMSCHRIJVING", QString(70, u'k'), {}},
    {"DescriptionOf71", "OMSCHRIJVING", QString(71, u'k'),
     "Veld OMSCHRIJVING kan ten hoogste 70 tekens bevatten"},
    {"DeclarantOfTwo", "AANGEVER", "12", "Veld AANGEVER kan ten hoogste 1 teken bevatten"},
};

INSTANTIATE_TEST_SUITE_P(Table, TableTextWidth, testing::ValuesIn(widthCases), caseName<WidthCase>);

// The totals table with CALC_TOTAAL = NORM_GIFTEN + GIFTEN_PU.
struct TotalsTable
{
    TotalsTable()
    {
        table.setDatabaseName(QStringLiteral("ZYL08"));
        table.setTableName(GiftTables::totalen().name);
        table.setFieldDefs(GiftTables::totalen().fields);
        table.onCalcFields = [](Table &t) {
            t.fieldByName("CALC_TOTAAL")
                .setMoney(t.fieldByName("NORM_GIFTEN").asMoney()
                          + t.fieldByName("GIFTEN_PU").asMoney());
        };
    }

    Money total() { return table.fieldByName("CALC_TOTAAL").asMoney(); }

    Table table;
};

// A NULL amount counts as zero, so 350 and NULL make 350. Units are ten-thousandths: 350 + 40.5 =
// 390.5 is 3905000 units, and 10 + 40.5 = 50.5 is 505000.
TEST(TableCalcFields, AreComputedOnEveryReadAndOnEveryFieldChange)
{
    TempDatabase db;
    const int a = db.addTaxpayer("A", "", "N");
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 350, NULL)", {a});
    TotalsTable totals;
    totals.table.open();
    EXPECT_EQ(totals.total(), Money::fromWhole(350));

    db.exec("UPDATE Tot_Pga SET GIFTEN_PU = 40.5");
    totals.table.refresh();
    EXPECT_EQ(totals.total(), Money::fromUnits(3905000));

    totals.table.edit();
    totals.table.fieldByName("NORM_GIFTEN").setMoney(Money::fromWhole(10));
    EXPECT_EQ(totals.total(), Money::fromUnits(505000));
    totals.table.fieldByName("GIFTEN_PU").clear();
    EXPECT_EQ(totals.total(), Money::fromWhole(10));
    // Cancel brings back the stored amounts, and the calculated field must follow them to 390.5.
    totals.table.cancel();
    EXPECT_EQ(totals.total(), Money::fromUnits(3905000));
}

TEST(TableCalcFields, MayNotWriteAStoredField)
{
    TempDatabase db;
    const int a = db.addTaxpayer("A", "", "N");
    db.addTotals(a);
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::totalen().name);
    table.setFieldDefs(GiftTables::totalen().fields);
    table.onCalcFields = [](Table &t) { t.fieldByName("NORM_GIFTEN").setMoney(Money()); };
    // The handler already runs while the table opens, so its forbidden write makes the whole open
    // fail and leaves the table inactive.
    EXPECT_THROW(table.open(), EngineError);
    EXPECT_EQ(table.state(), DataSetState::Inactive);
}

} // namespace

// A table restricted by neither master nor range reads its rows only when they are needed;
// what a caller sees must not show it.
class UnrestrictedTable : public testing::Test
{
protected:
    // Opens on the middle payer, B, so that there is a row on either side of the one found.
    void SetUp() override
    {
        for (const char *name : {"A", "B", "C"})
            ids.append(db.addTaxpayer(name, "", "N"));
        ASSERT_TRUE(t.open(ids[1]));
    }

    QString name() { return t.payers.fieldByName("CORRESP_NAAM").asString(); }

    // Declared before t, so the database exists before the linked tables and outlives them.
    TempDatabase db;
    QList<int> ids;
    LinkedGifts t;
};

TEST_F(UnrestrictedTable, FoundRowHasItsPlaceAmongAllRows)
{
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(t.payers.recNo(), 1);
    EXPECT_EQ(t.payers.recordCount(), 3);
    t.payers.next();
    EXPECT_EQ(name(), "C");
    // A key that is not found leaves the cursor where it was.
    EXPECT_FALSE(t.payers.findKey({9999}));
    EXPECT_EQ(name(), "C");
}

TEST_F(UnrestrictedTable, PendingEditSurvivesReadingTheOtherRows)
{
    t.payers.edit();
    t.payers.fieldByName("CORRESP_NAAM").setString("Bea");
    // Counting needs all rows, which must not replace the row being edited.
    EXPECT_EQ(t.payers.recordCount(), 3);
    EXPECT_EQ(t.payers.state(), DataSetState::Edit);
    EXPECT_EQ(name(), "Bea");
    t.payers.post();
    EXPECT_EQ(db.rows("SELECT CORRESP_NAAM FROM Belplichtige ORDER BY ID"),
              QStringList({"A", "Bea", "C"}));
}

TEST_F(UnrestrictedTable, RefreshKeepsTheFoundRow)
{
    db.exec("UPDATE Belplichtige SET P_NAAM = 'P' WHERE ID = ?", {ids[1]});
    t.payers.refresh();
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(t.payers.fieldByName("P_NAAM").asString(), "P");
    EXPECT_EQ(t.payers.recNo(), 1);
}

TEST_F(UnrestrictedTable, AppendAndDeleteWorkOnAllRows)
{
    t.payers.append();
    t.payers.fieldByName("CORRESP_NAAM").setString("D");
    t.payers.post();
    // Places count from 0, so the fourth row is at 3.
    EXPECT_EQ(t.payers.recNo(), 3);
    ASSERT_TRUE(t.payers.findKey({ids[0]}));
    t.payers.deleteRecord();
    // After the first row is deleted the cursor stands on the one that followed it. Three rows,
    // one added and one deleted, leave three.
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(t.payers.recordCount(), 3);
    EXPECT_EQ(db.rows("SELECT CORRESP_NAAM FROM Belplichtige ORDER BY ID"),
              QStringList({"B", "C", "D"}));
}
