/*
 * Checks what the module does when a record in its tables is added, edited, cancelled or fails to
 * be stored. The tests act on the tables directly and read the effects from the recording view,
 * the scripted dialogs and the database. Clearing the view after opening leaves just the requests
 * caused by the action under test. Failures are provoked by letting the database refuse an update,
 * so they arise in the post itself.
 */
#include "GiftDataFixture.h"

#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <functional>

using RecordEventsTest = GiftDataFixture;

namespace {

TEST_F(RecordEventsTest, NewGiftLineAndNewTotalsRowPutTheGridOnTheFirstColumn)
{
    addGifts({{"1", 100.0}});
    openCall();
    // Opening may have made requests of its own; without this they would mix with the one caused
    // by the append.
    view.clear();
    typeGift("2", "40");
    EXPECT_EQ(view.calls("column"), QStringList{"column 0"});

    view.clear();
    closeCall(); // the taxpayer has no totals row: the write-back inserts one
    EXPECT_EQ(view.calls("column"), QStringList{"column 0"});
    // Exactly one row shows that the second column request came with a real insert and that
    // closing did not add the row twice.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Tot_Pga WHERE ID = ?", {taxpayer}), 1);
}

TEST_F(RecordEventsTest, EditingAGiftLineAndCancellingStillRecalculatesOnTheNextLeave)
{
    addGifts({{"1", 100.0}, {"2", 40.0}});
    // 5 and 6 differ from the 100 and 40 of the lines, so the stored row tells whether the
    // recalculation ran.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 5, 6)", {taxpayer});
    openCall();
    module.Tbl_Pga_Giften->edit();
    module.Tbl_Pga_Giften->fieldByName("BEDRAG").setText("999");
    // Cancelling drops the typed 999, so the first sum must come out as the stored 100.
    module.Tbl_Pga_Giften->cancel();
    leaveGiftsPage();
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{"100|40"});
}

struct StateCase
{
    const char *name;
    // Run on opened tables after the view is cleared, so the expected list holds just the changes
    // this action causes.
    std::function<void(TDataModule1 &)> action;
    QStringList shown; // what the status bars were asked to show, in order
};

class TableStates
    : public GiftDataFixture
    , public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(TableStates, StateChangesReachTheStatusBarOfTheirPage)
{
    addGifts({{"1", 100.0}});
    // No share row is added for this taxpayer, which is why edit() on that table reports Insert in
    // ShareRowCreatedByEditing: it creates the row.
    db.addTotals(taxpayer);
    openCall();
    view.clear();
    GetParam().action(module);
    EXPECT_EQ(view.calls("state"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableStates,
    ::testing::Values(
        StateCase{"EditGiftLine",
                  [](TDataModule1 &m) { m.Tbl_Pga_Giften->edit(); },
                  {"state Giften Tbl_Pga_Giften Edit"}},
        StateCase{"AppendAndPostGiftLine",
                  [](TDataModule1 &m) {
                      m.Tbl_Pga_Giften->append();
                      m.Tbl_Pga_Giften->fieldByName("CAT").setString("1");
                      m.Tbl_Pga_Giften->post();
                  },
                  {"state Giften Tbl_Pga_Giften Insert", "state Giften Tbl_Pga_Giften Browse"}},
        StateCase{"EditTotalsRowShowsTheGiftLinesState",
                  [](TDataModule1 &m) {
                      // Putting the gift line in Edit first makes the second report recognisable:
                      // editing the totals row repeats the gift table's name and its current
                      // state, Edit, and does not name Tbl_Totalen.
                      m.Tbl_Pga_Giften->edit();
                      m.Tbl_Totalen->edit();
                  },
                  {"state Giften Tbl_Pga_Giften Edit", "state Giften Tbl_Pga_Giften Edit"}},
        StateCase{"ShareRowCreatedByEditing",
                  [](TDataModule1 &m) { m.Tbl_Pga_GiftenAlg->edit(); },
                  {"state Aandeel Tbl_Pga_GiftenAlg Insert"}}),
    caseName<StateCase>);

struct PostErrorCase
{
    const char *name;
    const char *storedTable;
    // A pointer to member, because the cases are built without a module at hand; the test applies
    // it to the module of its own fixture.
    Table *TDataModule1::*table;
    const char *field;
    QStringList messages;
};

class PostError
    : public GiftDataFixture
    , public ::testing::WithParamInterface<PostErrorCase>
{
};

TEST_P(PostError, FailedStoreKeepsTheRowAndRaisesTheEngineError)
{
    const PostErrorCase &c = GetParam();
    addGifts({{"1", 100.0}});
    db.addTotals(taxpayer);
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, 12.5)", {taxpayer});
    // The refusal sits in the database, so editing and typing still succeed and the failure comes
    // only when the row is stored.
    db.refuseUpdates(c.storedTable, "geweigerd");
    openCall();
    Table &table = *(module.*c.table);
    table.edit();
    table.fieldByName(c.field).setText("42");

    // Written out instead of using a throw assertion because the text of the error is compared
    // too; ADD_FAILURE is reached only when post returns normally.
    try {
        table.post();
        ADD_FAILURE() << "the store did not fail";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.message(), TempDatabase::refusedText("geweigerd"));
    }

    EXPECT_EQ(dialogs.texts(), c.messages);
    // For ShareRowHasNoMessage the list is empty and this loop checks nothing; there the raised
    // error is the only sign of the failure.
    for (const RecordedMessage &m : dialogs.messages()) {
        EXPECT_EQ(m.kind, MessageKind::Error);
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.buttons, QList<MessageButton>{MessageButton::Ok});
    }
    // The row stays in Edit with the typed 42, so the input is not lost and can be corrected,
    // posted again or cancelled.
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(table.fieldByName(c.field).asMoney(), Money::fromWhole(42));
}

// A gift line and the totals row give the same message text, while the share row raises the error
// without a dialog.
INSTANTIATE_TEST_SUITE_P(Cases, PostError,
                         ::testing::Values(PostErrorCase{"GiftLine",
                                                         "Pga_Giften",
                                                         &TDataModule1::Tbl_Pga_Giften,
                                                         "BEDRAG",
                                                         {"Fout bij opslaan (Giften)/Pga "}},
                                           PostErrorCase{"TotalsRow",
                                                         "Tot_Pga",
                                                         &TDataModule1::Tbl_Totalen,
                                                         "GIFTEN_AANDEELPAR",
                                                         {"Fout bij opslaan (Giften)/Pga "}},
                                           PostErrorCase{"ShareRowHasNoMessage",
                                                         "Pga_GiftenAlg",
                                                         &TDataModule1::Tbl_Pga_GiftenAlg,
                                                         "AANDEELPARTNER",
                                                         {}}),
                         caseName<PostErrorCase>);

} // namespace
