/*
 * Drives PostControlTable and DeleteCurrentRow of the data module against a temporary return
 * database. A post case stores one line, opens the tables, may leave a second line typed but not
 * stored, and then posts. The outcome is checked from several sides: the return value, the rows
 * read back by a separate query, the messages shown and whether the table is still editing. A row
 * that exists only in the table's edit buffer therefore does not pass as stored.
 */
#include "GiftDataFixture.h"

#include "platform/db/Table.h"

namespace {

// Ordered by amount so the result can be compared by position: 10 comes before 25.
const QString lines = "SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ? ORDER BY BEDRAG";

struct PostCase
{
    std::string name;
    // The amount of a gift line typed before the control's row is stored; none when empty.
    QString typed;
    // The expected return value; it is true as well when there was nothing to post.
    bool stored;
    QStringList inFile;
    QStringList messages;
};

class ControlTablePost
    : public GiftDataFixture
    , public ::testing::WithParamInterface<PostCase>
{
};

TEST_P(ControlTablePost, StoresTheRowOrWarnsAndKeepsIt)
{
    addGifts({{"1", 10.0}});
    openCall();
    if (!GetParam().typed.isEmpty())
        typeGift("2", GetParam().typed);
    Table &gifts = *module.Tbl_Pga_Giften;
    // Must be read before the post, which ends the editing when it succeeds. For AnAmountTooLarge
    // the last check becomes true && !false, so the row must still be in editing; for
    // NothingPending it is false whatever the result.
    const bool pending = gifts.isEditing();

    EXPECT_EQ(module.PostControlTable(gifts), GetParam().stored);
    EXPECT_EQ(db.rows(lines, {taxpayer}), GetParam().inFile);
    EXPECT_EQ(dialogs.texts(), GetParam().messages);
    EXPECT_EQ(gifts.isEditing(), pending && !GetParam().stored) << "a failed row stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlTablePost,
    ::testing::Values(PostCase{"APendingLine", "25", true, {"1|10", "2|25"}, {}},
                      PostCase{"NothingPending", "", true, {"1|10"}, {}},
                      PostCase{"AnAmountTooLarge",
                               "100000001",
                               false,
                               {"1|10"},
                               {"Fout: \nU kunt maximaal € 100.000.000 ingeven"}}),
    caseName<PostCase>);

using ControlTableSteps = GiftDataFixture;

// Without a taxpayer to link to, the tables refuse changes: nothing is stored or shown.
TEST_F(ControlTableSteps, ATableThatRefusesChangesIsLeftAlone)
{
    // With positive IDs this sum is larger than either taxpayer's own, so it matches neither of
    // them.
    openCall(1, other + taxpayer + 100);
    const QStringList before = snapshot();
    // Texts shown while opening are already in this list, so the last check covers only what the
    // post adds.
    const QStringList shownBefore = dialogs.texts();
    EXPECT_FALSE(module.PostControlTable(*module.Tbl_Pga_GiftenAlg));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialogs.texts(), shownBefore);
}

TEST_F(ControlTableSteps, DeleteCurrentRowRemovesTheCurrentLineFromTheFileAndTheTable)
{
    addGifts({{"1", 10.0}, {"2", 20.0}});
    openCall();
    const QStringList othersBefore = snapshot(other);
    Table &gifts = *module.Tbl_Pga_Giften;
    gifts.last();
    // Read from the table instead of assumed, because the test does not fix the order of the rows;
    // the line expected to remain is derived from it.
    const QString deleted = gifts.fieldByName("CAT").asString();

    module.DeleteCurrentRow(gifts);

    const QStringList left = db.rows(lines, {taxpayer});
    EXPECT_EQ(left, QStringList{deleted == "1" ? "2|20" : "1|10"});
    // A remaining row such as "2|20" starts with its one-character category, so left(1) gives the
    // "2" that the table must show.
    EXPECT_EQ(shown(gifts, {"CAT"}), QStringList{left.front().left(1)});
    EXPECT_EQ(snapshot(other), othersBefore);
}

} // namespace
