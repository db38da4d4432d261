/*
 * Puts a data grid through edits, inserts, deletions, refreshes, master moves and source changes,
 * and checks that its model follows the table. Each case starts from a new CheckedGrid, applies
 * its change, makes the view read every row again, and then compares the model's text with the
 * expected rows. ModelChecker listens from before the tables open, so a wrong or missing model
 * signal along the way counts as a failure even if the final rows are right.
 */
#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "ModelChecker.h"
#include "ScriptedDialogs.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Taxpayer A's three gift lines and taxpayer B's one; a shown window with a data grid of a
// few rows' height on A's lines, and Qt's model tester on the grid's model from before the
// tables open.
struct CheckedGrid : LinkedGiftsDatabase
{
    CheckedGrid()
        : LinkedGiftsDatabase({{"1", 100.0, "Kerk"}, {"2", 40.0, "Fonds"}, {"1", 5.5, "Buurt"}})
        , other(db.addTaxpayer("B", "", "N"))
        , grid(new DataGrid(&window))
    {
        // Added while the tables are still closed, so open() finds B's line along with A's.
        db.addGift(other, "2", 7.0, "Sport");
        window.setGeometry(0, 0, 480, 160);
        grid->setGeometry(0, 0, 460, 70);
        grid->setColumns({{"CAT", "CAT"},
                          {"OMSCHRIJVING", "OMSCHRIJVING", 200},
                          {"BEDRAG", "BEDRAG", 80, Qt::AlignRight}});
        grid->setDataSource(&t.giftsSource);
        window.show();
        window.activateWindow();
        // Key presses go to QApplication::focusWidget(), which is null unless one of the
        // application's windows is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(open());
        readEveryRow();
    }

    // Scrolls the grid row by row and paints it each time, so the view asks for every row.
    void readEveryRow()
    {
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            grid->scrollTo(grid->model()->index(r, 0));
            // The picture is thrown away; rendering it is what makes the view ask the model for
            // its data at once.
            grid->viewport()->grab();
        }
    }

    // What the model gives for each row, its columns joined by "|".
    QStringList shown() const
    {
        // Reads the model directly, so rows scrolled out of view count too. A column without a
        // value gives an empty cell, as in "2||3".
        const QAbstractItemModel &m = *grid->model();
        QStringList rows;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m.columnCount(); ++c)
                cells.append(m.data(m.index(r, c)).toString());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // Looks the focus up at each press, because it may have moved from the grid to a cell's
    // editor.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Writes to the current line, which the caller must first have put into edit or insert state.
    void setAmount(const char *text) { t.gifts.fieldByName("BEDRAG").setText(text); }

    const int other;
    ScriptedDialogs dialogs;
    QWidget window;
    // Owned by the window, its parent. Members are built in declaration order, so the window must
    // stand before the grid and the checker after it; on the way out the checker goes first, while
    // the model still exists.
    DataGrid *grid;
    ModelChecker checker{grid->model()};
};

struct ModelCase
{
    const char *name;
    std::function<void(CheckedGrid &)> change;
    QStringList shown;
};

class DataGridModelChecked : public testing::TestWithParam<ModelCase>
{
};

TEST_P(DataGridModelChecked, FollowsTheTableThroughEveryChange)
{
    CheckedGrid g;
    GetParam().change(g);
    // Painting after the change makes the view use the model in its new state, so the checker's
    // failures are read only afterwards.
    g.readEveryRow();
    EXPECT_EQ(g.checker.failures(), QStringList());
    EXPECT_EQ(g.shown(), GetParam().shown);
    EXPECT_TRUE(g.dialogs.messages().isEmpty()) << g.dialogs.texts().join('\n').toStdString();
}

// Must stand before modelCases, which copies it while the file's globals are initialised in order.
const QStringList linesOfA{"1|Kerk|100", "2|Fonds|40", "1|Buurt|5.5"};

const ModelCase modelCases[] = {
    {"Opened", [](CheckedGrid &) {}, linesOfA},
    {"EditedAndPosted",
     [](CheckedGrid &g) {
         // Opening leaves the first line current, so one step reaches the Fonds line.
         g.t.gifts.next();
         g.t.gifts.edit();
         g.setAmount("45");
         g.t.gifts.post();
     },
     {"1|Kerk|100", "2|Fonds|45", "1|Buurt|5.5"}},
    {"AppendedAndCancelled",
     [](CheckedGrid &g) {
         g.t.gifts.append();
         g.t.gifts.fieldByName("CAT").setString("2");
         g.t.gifts.cancel();
     },
     linesOfA},
    {"AppendedAndPosted",
     [](CheckedGrid &g) {
         g.t.gifts.append();
         g.t.gifts.fieldByName("CAT").setString("2");
         g.setAmount("3");
         g.t.gifts.post();
     },
     {"1|Kerk|100", "2|Fonds|40", "1|Buurt|5.5", "2||3"}},
    {"InsertedAndCancelled",
     [](CheckedGrid &g) {
         g.t.gifts.next();
         g.t.gifts.insert();
         g.setAmount("3");
         g.t.gifts.cancel();
     },
     linesOfA},
    {"DeletedTheMiddleLine",
     [](CheckedGrid &g) {
         g.t.gifts.next();
         g.t.gifts.deleteRecord();
     },
     {"1|Kerk|100", "1|Buurt|5.5"}},
    {"DeletedEveryLine",
     [](CheckedGrid &g) {
         // Ends because each deletion shortens the table, which takes the model down to no rows
         // one at a time.
         while (!g.t.gifts.isEmpty())
             g.t.gifts.deleteRecord();
     },
     {}},
    {"RefreshedAfterTheHostAddedALine",
     [](CheckedGrid &g) {
         // Written to the database behind the open table, so refresh() is what brings it into the
         // grid.
         g.db.addGift(g.id, "2", 9.0, "Host");
         g.t.gifts.refresh();
     },
     {"1|Kerk|100", "2|Fonds|40", "1|Buurt|5.5", "2|Host|9"}},
    {"MasterMovedToAnotherTaxpayer",
     [](CheckedGrid &g) { ASSERT_TRUE(g.t.payers.findKey({g.other})); },
     {"2|Sport|7"}},
    {"MasterMovedAwayAndBack",
     [](CheckedGrid &g) {
         // Moves to B and back without painting in between, so the model has to follow two changes
         // of lines in a row.
         g.t.payers.next();
         g.t.payers.prior();
     },
     linesOfA},
    {"MasterMovedWhileTheLinesCannotBeRead",
     [](CheckedGrid &g) {
         // With the table renamed, reading B's lines fails and the master's move throws. The grid
         // is painted in that state, and the name must be restored before prior() can read A's
         // lines again.
         g.db.exec("ALTER TABLE Pga_Giften RENAME TO Weg");
         EXPECT_ANY_THROW(g.t.payers.next());
         g.readEveryRow();
         g.db.exec("ALTER TABLE Weg RENAME TO Pga_Giften");
         g.t.payers.prior();
     },
     linesOfA},
    {"SourceTakenAway", [](CheckedGrid &g) { g.grid->setDataSource(nullptr); }, {}},
    {"SwitchedToTheTaxpayersReadFromTheFirstRowOn",
     [](CheckedGrid &g) {
         // The columns change while the source is still the gifts, then the source follows.
         // Closing and opening afterwards sends the taxpayers through an empty model before both
         // rows return.
         g.grid->setColumns({{"CORRESP_NAAM", "Naam"}});
         g.grid->setDataSource(&g.t.payersSource);
         g.t.payers.close();
         g.t.payers.open();
     },
     {"A", "B"}},
    {"Closed", [](CheckedGrid &g) { g.t.gifts.close(); }, {}},
    {"ClosedAndOpenedAgain",
     [](CheckedGrid &g) {
         g.t.gifts.close();
         g.t.gifts.open();
     },
     linesOfA},
    {"DownOnTheLastRowThenEscape",
     [](CheckedGrid &g) {
         // Down on the last line starts a new one, so three rows become four until Escape cancels
         // it.
         g.t.gifts.last();
         g.press(Qt::Key_Down);
         EXPECT_EQ(g.grid->model()->rowCount(), 4);
         g.press(Qt::Key_Escape);
     },
     linesOfA},
    {"TypedIntoACellAndLeftTheRow",
     [](CheckedGrid &g) {
         // Columns count from 0, so 2 is BEDRAG. Typing on the selected cell replaces the 100
         // instead of extending it, and Down leaves the row with 12 in place.
         g.grid->setSelectedIndex(2);
         QTest::keyClicks(QApplication::focusWidget(), "12");
         g.press(Qt::Key_Down);
     },
     {"1|Kerk|12", "2|Fonds|40", "1|Buurt|5.5"}},
};

INSTANTIATE_TEST_SUITE_P(Grid, DataGridModelChecked, testing::ValuesIn(modelCases),
                         caseName<ModelCase>);

} // namespace
