/*
 * Checks which events a table and its data source raise, and in what order, for each change of
 * state. Every case brings a fresh fixture into a starting state, clears the recorder, performs
 * one action and compares the recorded list and the final state. Events with amounts in brackets
 * also carry what was on disk at that moment, which shows whether a row was stored before or after
 * the event.
 */
#include "CaseName.h"
#include "EventRecorder.h"
#include "LinkedGiftsDatabase.h"
#include "StatePrinter.h"
#include "platform/db/EngineError.h"

#include <gtest/gtest.h>

namespace {

// One taxpayer with the gift lines 100 and 40, opened; the recorder's probe lists the
// amounts on disk in the order of NR.
struct EventsFixture : LinkedGiftsDatabase
{
    EventsFixture()
        : LinkedGiftsDatabase({{"1", 100.0}, {"2", 40.0}})
    {
        // GoogleTest's ASSERT macros return from the function, which a constructor cannot do,
        // hence an EXPECT.
        EXPECT_TRUE(open());
    }

    QString amountsOnDisk()
    {
        return db.rows("SELECT BEDRAG FROM Pga_Giften ORDER BY NR").join(QLatin1Char(','));
    }

    // Built after the base class, whose tables it watches, and before the constructor's body opens
    // them, so it also records the opening until it is cleared.
    EventRecorder recorder{t.gifts, t.giftsSource, [this] { return amountsOnDisk(); }};
};

// One action with the events it must raise. The setup prepares the state, and its own events are
// not compared.
struct Transition
{
    const char *name;
    std::function<void(EventsFixture &)> setup;
    std::function<void(EventsFixture &)> action;
    QStringList events;
    DataSetState stateAfter;
};

void nothing(EventsFixture &) {}

// Needs a row in Edit or Insert; in Browse the field refuses the value.
void setAmount(EventsFixture &f)
{
    f.t.gifts.fieldByName("BEDRAG").setMoney(Money::fromWhole(45));
}

void editAmount(EventsFixture &f)
{
    f.t.gifts.edit();
    setAmount(f);
}

void appendLine(EventsFixture &f)
{
    f.t.gifts.append();
    f.t.gifts.fieldByName("CAT").setString("1");
    f.t.gifts.fieldByName("BEDRAG").setMoney(Money::fromWhole(7));
}

// The lock is held only around the post: it makes the write fail, and the rollback then releases
// it. The pending row stays, so the table remains in Edit or Insert.
void postWhileLocked(EventsFixture &f)
{
    f.db.holdWriteLock();
    EXPECT_THROW(f.t.gifts.post(), EngineError);
    f.db.exec("ROLLBACK");
}

// Stands before the transitions because they copy it while the file's constants are initialized in
// order.
const QStringList newRow{"newRecord", "state:Insert", "data", "afterInsert"};

class TableTransitions : public testing::TestWithParam<Transition>
{
};

TEST_P(TableTransitions, RaiseTheirEventsInOrder)
{
    const Transition &tr = GetParam();
    EventsFixture f;
    tr.setup(f);
    // Drops what the opening and the setup raised.
    f.recorder.clear();
    tr.action(f);
    EXPECT_EQ(f.recorder.events(), tr.events);
    EXPECT_EQ(f.t.gifts.state(), tr.stateAfter);
}

// In "beforePost[100,40]" followed by "afterPost[45,40]" the edit of 100 to 45 reaches the disk
// between the two events. Dropping an unchanged row raises updateData but neither post event, and
// closing cancels a changed row instead of posting it. A refresh of a changed row ends with a
// second "data", from the reading after the post.
const Transition transitions[] = {
    {"EditEntersEdit",
     nothing,
     [](EventsFixture &f) { f.t.gifts.edit(); },
     {"state:Edit", "afterEdit"},
     DataSetState::Edit},
    {"EditWhileEditingDoesNothing",
     editAmount,
     [](EventsFixture &f) { f.t.gifts.edit(); },
     {},
     DataSetState::Edit},
    {"FieldChangeReachesTheSource",
     [](EventsFixture &f) { f.t.gifts.edit(); },
     setAmount,
     {"data:BEDRAG"},
     DataSetState::Edit},
    {"PostOfEditStoresBetweenBeforeAndAfterPost",
     editAmount,
     [](EventsFixture &f) { f.t.gifts.post(); },
     {"updateData", "beforePost[100,40]", "state:Browse", "data", "afterPost[45,40]"},
     DataSetState::Browse},
    {"AppendCreatesNewRow", nothing, [](EventsFixture &f) { f.t.gifts.append(); }, newRow,
     DataSetState::Insert},
    {"InsertCreatesNewRow", nothing, [](EventsFixture &f) { f.t.gifts.insert(); }, newRow,
     DataSetState::Insert},
    {"PostOfInsertStoresBetweenBeforeAndAfterPost",
     appendLine,
     [](EventsFixture &f) { f.t.gifts.post(); },
     {"updateData", "beforePost[100,40]", "state:Browse", "data", "afterPost[100,40,7]"},
     DataSetState::Browse},
    {"AppendPostsChangedRowFirst", editAmount, [](EventsFixture &f) { f.t.gifts.append(); },
     QStringList{"updateData", "beforePost[100,40]", "state:Browse", "data", "afterPost[45,40]"}
         + newRow,
     DataSetState::Insert},
    {"AppendDropsUntouchedNewRowFirst", [](EventsFixture &f) { f.t.gifts.append(); },
     [](EventsFixture &f) { f.t.gifts.append(); },
     QStringList{"updateData", "state:Browse", "data"} + newRow, DataSetState::Insert},
    {"CancelOfInsert",
     appendLine,
     [](EventsFixture &f) { f.t.gifts.cancel(); },
     {"state:Browse", "data"},
     DataSetState::Browse},
    {"CancelOfEdit",
     editAmount,
     [](EventsFixture &f) { f.t.gifts.cancel(); },
     {"state:Browse", "data"},
     DataSetState::Browse},
    {"CheckBrowseModeDropsUnchangedEdit",
     [](EventsFixture &f) { f.t.gifts.edit(); },
     [](EventsFixture &f) { f.t.gifts.checkBrowseMode(); },
     {"updateData", "state:Browse", "data"},
     DataSetState::Browse},
    {"DeleteRemovesRow",
     nothing,
     [](EventsFixture &f) { f.t.gifts.deleteRecord(); },
     {"data", "afterDelete[40]"},
     DataSetState::Browse},
    {"DeleteOfInsertOnlyDropsIt",
     appendLine,
     [](EventsFixture &f) { f.t.gifts.deleteRecord(); },
     {"state:Browse", "data"},
     DataSetState::Browse},
    {"FailedPostRaisesPostErrorInsteadOfTheRest",
     editAmount,
     postWhileLocked,
     {"updateData", "beforePost[100,40]", "postError[100,40]"},
     DataSetState::Edit},
    {"FailedPostOfInsertKeepsInsert",
     appendLine,
     postWhileLocked,
     {"updateData", "beforePost[100,40]", "postError[100,40]"},
     DataSetState::Insert},
    {"NextMovesCursor",
     nothing,
     [](EventsFixture &f) { f.t.gifts.next(); },
     {"data"},
     DataSetState::Browse},
    {"NextOnLastRowStays",
     [](EventsFixture &f) { f.t.gifts.last(); },
     [](EventsFixture &f) { f.t.gifts.next(); },
     {},
     DataSetState::Browse},
    {"FindKeyPassesThroughSetKey",
     nothing,
     [](EventsFixture &f) {
         // The highest NR belongs to the second line, so the search really moves the cursor and
         // "data" must follow.
         const int nr = f.db.scalar("SELECT max(NR) FROM Pga_Giften").toInt();
         EXPECT_TRUE(f.t.gifts.findKey({f.id, nr}));
     },
     {"state:SetKey", "state:Browse", "data"},
     DataSetState::Browse},
    {"RefreshPostsChangedRow",
     editAmount,
     [](EventsFixture &f) { f.t.gifts.refresh(); },
     {"updateData", "beforePost[100,40]", "state:Browse", "data", "afterPost[45,40]", "data"},
     DataSetState::Browse},
    {"CloseCancelsPendingRow",
     editAmount,
     [](EventsFixture &f) { f.t.gifts.close(); },
     {"state:Browse", "data", "state:Inactive", "data"},
     DataSetState::Inactive},
    {"OpenReadsRows",
     [](EventsFixture &f) { f.t.gifts.close(); },
     [](EventsFixture &f) { f.t.gifts.open(); },
     {"state:Browse", "data"},
     DataSetState::Browse},
};

INSTANTIATE_TEST_SUITE_P(Table, TableTransitions, testing::ValuesIn(transitions),
                         caseName<Transition>);

} // namespace
