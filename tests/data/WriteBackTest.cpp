/*
 * Runs whole calls of the gifts module against a test database and checks what closing a call
 * leaves in the tables: the gift total, the amounts per category, the share and the declarant
 * code. A test seeds rows, opens a call, makes its edits through the fixture's helpers or the
 * module's tables, closes the call and reads the database back. The calls within one test share
 * the same module object, so state carried over from an earlier call shows up in the tests that
 * open more than one.
 */
#include "GiftDataFixture.h"

#include "platform/db/Table.h"

using WriteBackTest = GiftDataFixture;

namespace {

// Invalid, so seed() inserts no share row at all.
const QVariant noRow;
// Valid but null: isValid() holds, so seed() does insert a share row, with NULL as its share.
const QVariant empty{QMetaType::fromType<double>()};

struct WriteBackCase
{
    const char *name;
    AangeverRole role;
    QList<GiftLine> lines;
    QVariant share; // of the share row; noRow for none
    bool totalsRow;
    bool finalTotalsRow;
    QString finalTotals; // ID|PGA_GIFTEN|HOST_NOTITIE of B_Totalen
    QString totals;      // NORM_GIFTEN|GIFTEN_PU|GIFTEN_AANDEELPAR|DR_GIFTEN|HOST_NOTITIE
};

// Category 1 adds up to 100 + 250 = 350 and category 2 to 40, together 390.
const QList<GiftLine> lines390 = {{"1", 100.0}, {"1", 250.0, "2"}, {"2", 40.0}};

class WriteBack
    : public GiftDataFixture
    , public ::testing::WithParamInterface<WriteBackCase>
{
protected:
    // The seeded totals 1, 2 and 5 differ from the expected ones, so a total that was not
    // rewritten is noticed. DR_GIFTEN and HOST_NOTITIE are expected back as seeded: closing has to
    // update an existing row, not replace it.
    void seed(const WriteBackCase &c)
    {
        addGifts(c.lines);
        if (c.share.isValid())
            db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, ?, '1')",
                    {taxpayer, c.share});
        if (c.totalsRow)
            db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN, HOST_NOTITIE) "
                    "VALUES (?, 1, 2, 100, 'host')",
                    {taxpayer});
        if (c.finalTotalsRow)
            db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN, HOST_NOTITIE) VALUES (?, 5, 'host')",
                    {taxpayer});
        // A partner row under the taxpayer's own ID: a total written to the wrong final totals
        // table would change the 77.
        db.exec("INSERT INTO P_Totalen (ID, PGA_GIFTEN, HOST_NOTITIE) VALUES (?, 77, 'host')",
                {taxpayer});
    }
};

TEST_P(WriteBack, ClosingWritesTheTotalAndTheShareOfTheTaxpayerWhateverTheRole)
{
    const WriteBackCase &c = GetParam();
    seed(c);
    // Both are taken after seeding and before the call opens, so a change made by opening, editing
    // or closing counts.
    const QStringList othersBefore = snapshot(other);
    const QStringList partnerBefore = db.rows("SELECT * FROM P_Totalen ORDER BY NR");
    openCall(c.role);
    QStringList seeded;
    for (const GiftLine &line : c.lines)
        seeded.append(line.cat.toString() + "|" + line.amount.toString());
    EXPECT_EQ(shown(*module.Tbl_Pga_Giften, {"CAT", "BEDRAG"}), seeded);
    touchGiftLines();
    leaveGiftsPage();

    closeCall();

    // The list has one element, so a second row for the taxpayer fails as well: an existing row is
    // updated and a missing one added once.
    EXPECT_EQ(db.rows("SELECT ID, PGA_GIFTEN, HOST_NOTITIE FROM B_Totalen WHERE ID = ?", {taxpayer}),
              QStringList{c.finalTotals.arg(taxpayer)});
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR, DR_GIFTEN, HOST_NOTITIE "
                      "FROM Tot_Pga WHERE ID = ?",
                      {taxpayer}),
              QStringList{c.totals});
    EXPECT_EQ(db.rows("SELECT * FROM P_Totalen ORDER BY NR"), partnerBefore);
    EXPECT_EQ(snapshot(other), othersBefore);
    EXPECT_EQ(dialogs.texts(), QStringList());
    // Closing the call closes these tables but keeps the share table open, which is the state the
    // next call starts from.
    for (Table *t : {module.Tbl_Pga_Giften, module.Tbl_Totalen, module.Tbl_B_EindTotalen,
                     module.Tbl_P_EindTotalen, module.Tbl_Belastingplichtige})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_TRUE(module.Tbl_Pga_GiftenAlg->isActive());
}

// Without a Tot_Pga row the close adds one with just the share, and the final total becomes 0, not
// 390, although the lines exist. An added B_Totalen row has NULL as its note. FractionNotRounded
// expects 1000.25 + 234.25 to arrive as 1234.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteBack,
    ::testing::Values(WriteBackCase{"Taxpayer", 1, lines390, 12.5, true, true, "%1|390|host",
                                    "350|40|12.5|100|host"},
                      WriteBackCase{"Partner", 2, lines390, 12.5, true, true, "%1|390|host",
                                    "350|40|12.5|100|host"},
                      WriteBackCase{"FractionNotRounded",
                                    1,
                                    {{"1", 1000.25}, {"2", 234.25}},
                                    12.5,
                                    true,
                                    true,
                                    "%1|1234.5|host",
                                    "1000.25|234.25|12.5|100|host"},
                      WriteBackCase{"EmptyShareIsZero", 1, lines390, empty, true, true,
                                    "%1|390|host", "350|40|0|100|host"},
                      WriteBackCase{"NoShareRowIsZero", 2, lines390, noRow, true, true,
                                    "%1|390|host", "350|40|0|100|host"},
                      WriteBackCase{"NoFinalTotalsRowGetsOne", 1, lines390, 12.5, true, false,
                                    "%1|390|NULL", "350|40|12.5|100|host"},
                      WriteBackCase{"NoTotalsRowGetsOneWithTheShareOnly", 1, lines390, 12.5, false,
                                    true, "%1|0|host", "NULL|NULL|12.5|NULL|NULL"}),
    caseName<WriteBackCase>);

struct StaleCase
{
    const char *name;
    // True stores the typed line before the close; false leaves it pending, so that the close has
    // to store it.
    bool storedBeforeClose;
};

class StaleTotal
    : public GiftDataFixture
    , public ::testing::WithParamInterface<StaleCase>
{
};

TEST_P(StaleTotal, LinesChangedAfterTheLastRecalculationAreInTheTotalWrittenOnClose)
{
    addGifts({{"1", 100.0}, {"2", 40.0}});
    db.addTotals(taxpayer);
    openCall();
    touchGiftLines();
    leaveGiftsPage();
    // Typed after the page was left, so a total worked out at that point is 100 + 40 = 140; the
    // close has to write 140 + 250 = 390.
    typeGift("1", "250");
    if (GetParam().storedBeforeClose)
        module.PostPendingGiftEdits();

    closeCall();

    EXPECT_EQ(stored("B_Totalen", "PGA_GIFTEN"), 390.0);
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{"350|40"});
    // The two seeded lines and the typed one: the pending line is stored, and not twice.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Pga_Giften WHERE ID = ?", {taxpayer}), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleTotal,
                         ::testing::Values(StaleCase{"LineStored", true},
                                           StaleCase{"LineStillBeingTyped", false}),
                         caseName<StaleCase>);

struct TypedShareCase
{
    const char *name;
    AangeverRole role;
    bool shareRow;
};

class TypedShare
    : public GiftDataFixture
    , public ::testing::WithParamInterface<TypedShareCase>
{
};

// Nothing stores the share between typing and closing, so the close itself has to store the share
// row and copy its value to Tot_Pga.
TEST_P(TypedShare, AShareTypedAndNotStoredIsCopiedAndStored)
{
    const TypedShareCase &c = GetParam();
    if (c.shareRow)
        db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER, HOST_NOTITIE) "
                "VALUES (?, 12.5, '1', 'host')",
                {taxpayer});
    db.addTotals(taxpayer);
    openCall(c.role);
    typeShare("30");

    closeCall();

    EXPECT_EQ(stored("Tot_Pga", "GIFTEN_AANDEELPAR"), 30.0);
    // A changed row keeps its note while its code goes from 1 to the role of the call, 2. A new
    // row has no note.
    EXPECT_EQ(db.rows("SELECT ID, AANDEELPARTNER, AANGEVER, HOST_NOTITIE FROM Pga_GiftenAlg "
                      "WHERE ID = ?",
                      {taxpayer}),
              QStringList{
                  QString("%1|30|%2|%3").arg(taxpayer).arg(c.role).arg(c.shareRow ? "host" : "NULL")});
    // The table stays open after the call, so an edit left pending here would run on into the next
    // one.
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->state(), DataSetState::Browse);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedShare,
                         ::testing::Values(TypedShareCase{"NewShareRow", 1, false},
                                           TypedShareCase{"ChangedShareRow", 2, true}),
                         caseName<TypedShareCase>);

// The share table is still open from the first call, so the second has to load it again for its
// own taxpayer and show 40, not 12.5.
TEST_F(WriteBackTest, SecondCallInTheSameProcessWorksOnItsOwnTaxpayer)
{
    addGifts(lines390);
    db.addTotals(taxpayer);
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, 12.5)", {taxpayer});
    openCall(1, taxpayer);
    touchGiftLines();
    leaveGiftsPage();
    closeCall();
    const QStringList taxpayerAfterFirst = snapshot(taxpayer);
    ASSERT_TRUE(module.Tbl_Pga_GiftenAlg->isActive());

    openCall(2, other);
    EXPECT_EQ(shown(*module.Tbl_Pga_Giften, {"ID", "CAT", "BEDRAG"}),
              QStringList({QString("%1|1|1000").arg(other), QString("%1|2|2000").arg(other)}));
    EXPECT_EQ(shown(*module.Tbl_Pga_GiftenAlg, {"ID", "AANDEELPARTNER"}),
              QStringList{QString("%1|40").arg(other)});
    // This taxpayer starts with 1000 in category 1 and 2000 in category 2; 500 more makes 2500
    // there and 3500 in all.
    typeGift("2", "500");
    leaveGiftsPage();
    closeCall();

    EXPECT_EQ(stored("B_Totalen", "PGA_GIFTEN", other), 3500.0);
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?",
                      {other}),
              QStringList{"1000|2500|40"});
    EXPECT_EQ(snapshot(taxpayer), taxpayerAfterFirst);
    EXPECT_EQ(stored("B_Totalen", "PGA_GIFTEN"), 390.0);
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(WriteBackTest, DeclarantCodeFollowsTheLastStore)
{
    db.addTotals(taxpayer);
    openCall(1);
    typeGift("1", "100");
    typeShare("10");
    leaveGiftsPage();
    closeCall();
    EXPECT_EQ(db.rows("SELECT AANGEVER FROM Pga_Giften WHERE ID = ?", {taxpayer}), QStringList{"1"});
    EXPECT_EQ(stored("Pga_GiftenAlg", "AANGEVER"), "1");

    // Each round changes both rows, to 102 and 12 for role 2 and to 105 and 15 for role 5, so that
    // both are stored under the new role. Editing the line instead of adding one keeps a single
    // row, whose amount is then the total.
    for (const AangeverRole role : {2, 5}) {
        openCall(role);
        module.Tbl_Pga_Giften->edit();
        module.Tbl_Pga_Giften->fieldByName("BEDRAG").setText(QString::number(100 + role));
        typeShare(QString::number(10 + role));
        leaveGiftsPage();
        closeCall();
        const QString digit = QString::number(role);
        EXPECT_EQ(db.rows("SELECT BEDRAG, AANGEVER FROM Pga_Giften WHERE ID = ?", {taxpayer}),
                  QStringList{QString::number(100 + role) + "|" + digit});
        EXPECT_EQ(stored("Pga_GiftenAlg", "AANGEVER"), digit);
        EXPECT_EQ(stored("B_Totalen", "PGA_GIFTEN"), 100.0 + role);
    }
}

} // namespace
