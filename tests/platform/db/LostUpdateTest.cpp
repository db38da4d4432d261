/*
 * Checks that the engine refuses to store or delete a line that another connection changed or
 * removed after the engine had read it. The fixture opens a table with one line; each case then
 * runs its SQL on the raw connection between that read and the engine's post or delete, so the
 * order of the steps is what makes the conflict. A separate test shows that a change of
 * HOST_NOTITIE alone does not count as one.
 */
#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "platform/db/EngineError.h"

#include <gtest/gtest.h>

namespace {

const QString changedElsewhere
    = "Het record is intussen door een andere gebruiker gewijzigd of verwijderd (tabel Pga_Giften)";

struct LostUpdateCase
{
    const char *name;
    const char *otherWorkstation; // run on the raw connection after this one read the line
    bool deleting;                // this workstation deletes instead of storing a change
};

// A gift line of 100 read by the engine; another workstation then writes it; this one's
// store or delete must not undo that.
class LostUpdate
    : public testing::TestWithParam<LostUpdateCase>
    , protected LinkedGiftsDatabase
{
protected:
    LostUpdate()
        : LinkedGiftsDatabase({{"1", 100.0}})
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(open());
        // The handler leaves the action as it was given, so the error still reaches the caller of
        // post().
        t.gifts.onPostError = [this](Table &, EngineError &error, DataAction &) {
            postErrors.append(error.message());
        };
    }

    QStringList disk() { return db.rows("SELECT CAT, BEDRAG, OMSCHRIJVING FROM Pga_Giften"); }

    QStringList postErrors;
};

TEST_P(LostUpdate, IsRefusedWithTheMessageAndKeepsWhatWasTyped)
{
    if (!GetParam().deleting) {
        t.gifts.edit();
        t.gifts.fieldByName("BEDRAG").setText("250");
    }
    db.exec(GetParam().otherWorkstation);
    // Taken after the other write, so it holds what must survive. Where that write deleted the
    // line it is an empty list, and a store that put the line back would show.
    const QStringList afterOther = disk();
    try {
        GetParam().deleting ? t.gifts.deleteRecord() : t.gifts.post();
        ADD_FAILURE() << "the other workstation's change was overwritten";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.message(), changedElsewhere);
    }
    EXPECT_EQ(disk(), afterOther);
    EXPECT_TRUE(t.gifts.flushBuffers());
    if (GetParam().deleting)
        return;
    EXPECT_EQ(postErrors, QStringList{changedElsewhere});
    EXPECT_EQ(t.gifts.state(), DataSetState::Edit);
    EXPECT_EQ(t.gifts.fieldByName("BEDRAG").asMoney(), Money::fromWhole(250));
    // The typed 250 has to be dropped before the refresh. After it the table must show the other
    // workstation's result: a null OMSCHRIJVING in ChangedToEmpty, no row at all in Deleted.
    t.gifts.cancel();
    t.gifts.refresh();
    QStringList shown;
    for (int r = 0; r < t.gifts.recordCount(); ++r) {
        const QVariant v = t.gifts.valueAt(r, t.gifts.fieldByName("OMSCHRIJVING").index());
        // Null is spelled out to match the text db.rows gives for it.
        shown.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    EXPECT_EQ(shown, db.rows("SELECT OMSCHRIJVING FROM Pga_Giften"));
}

const LostUpdateCase lostUpdates[] = {
    {"ChangedAmount", "UPDATE Pga_Giften SET BEDRAG = 300", false},
    {"ChangedToEmpty", "UPDATE Pga_Giften SET OMSCHRIJVING = NULL", false},
    {"Deleted", "DELETE FROM Pga_Giften", false},
    {"DeleteOfAChangedLine", "UPDATE Pga_Giften SET CAT = '2'", true},
    {"DeleteOfADeletedLine", "DELETE FROM Pga_Giften", true},
};

INSTANTIATE_TEST_SUITE_P(Table, LostUpdate, testing::ValuesIn(lostUpdates),
                         caseName<LostUpdateCase>);

TEST(LostUpdate, AChangeOfTheHostsOwnFieldIsNoConflict)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    ASSERT_TRUE(f.open());
    f.t.gifts.edit();
    f.t.gifts.fieldByName("BEDRAG").setText("250");
    f.db.exec("UPDATE Pga_Giften SET HOST_NOTITIE = 'host'");
    f.t.gifts.post();
    // Both writes must survive: the post stores 250 and may not write back the HOST_NOTITIE from
    // before the other change.
    EXPECT_EQ(f.db.rows("SELECT BEDRAG, HOST_NOTITIE FROM Pga_Giften"), QStringList{"250|host"});
}

} // namespace
