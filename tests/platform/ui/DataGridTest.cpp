/*
 * Drives a data grid with real key and mouse events over a temporary database and compares the
 * table's state and position, the in-place editor and the rows read back with SQL. Each test
 * builds its own GiftsWindow, which starts with the focus on the grid. Typed text lives first in
 * the editor; leaving the cell writes it into the row being edited, and moving to another row or
 * posting writes that row to the database, which is the only step that stored() shows. Record
 * numbers, row indexes and column indexes count from 0.
 */
#include "GiftsWindow.h"

#include "platform/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "platform/ui/GridCellPaint.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList twoLines{QStringLiteral("1|gift|10"), QStringLiteral("2|church|20")};

// The state a typed key leads to depends on the rows present: with a row under the cursor it is
// edited, and in an empty table typing has to start a new one.
struct TypingCase
{
    QStringList lines;
    DataSetState expected;
};

class TypingTest : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(TypingTest, TypingOpensTheEditorOverTheCellAndPutsTheRowIntoEditOrInsert)
{
    GiftsWindow w(GetParam().lines);
    w.grid->setSelectedIndex(1);
    EXPECT_EQ(w.grid->inplaceEditor(), nullptr);

    // 'A' goes to the grid and opens the editor, and 'b' goes to whatever has the focus by then.
    // "Ab" in the editor therefore proves both that the opening character was kept and that the
    // focus moved in time for the next one.
    w.type(QStringLiteral("Ab"));

    ASSERT_NE(w.grid->inplaceEditor(), nullptr);
    EXPECT_TRUE(w.grid->isEditorShown());
    EXPECT_EQ(QApplication::focusWidget(), w.grid->inplaceEditor());
    EXPECT_EQ(w.grid->inplaceEditor()->text(), QStringLiteral("Ab")); // replaces the cell
    EXPECT_EQ(w.gifts.state(), GetParam().expected);
    EXPECT_EQ(w.stored(), GetParam().lines); // nothing stored yet
}

INSTANTIATE_TEST_SUITE_P(Rows, TypingTest,
                         ::testing::Values(TypingCase{{QStringLiteral("1|gift|10")},
                                                      DataSetState::Edit},
                                           TypingCase{{}, DataSetState::Insert}));

TEST(DataGrid, MovingToAnotherRowStoresTheChangedRow)
{
    GiftsWindow w(twoLines);
    w.grid->setSelectedIndex(1);
    w.type(QStringLiteral("Zoo"));

    // The focus is in the editor at this point, so the key arrives there and still has to move the
    // grid's row. The move must first write the cell, then post the row, and only then change the
    // record.
    w.press(Qt::Key_Down);

    EXPECT_EQ(w.stored(), QStringList({"1|Zoo|10", "2|church|20"}));
    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);
    EXPECT_EQ(w.gifts.recNo(), 1);
    EXPECT_EQ(w.grid->currentIndex().row(), 1);
    EXPECT_FALSE(w.grid->isEditorShown());
}

class UntouchedNewRowTest : public ::testing::TestWithParam<Qt::Key>
{
};

TEST_P(UntouchedNewRowTest, MovingOffAnUntouchedNewRowDropsIt)
{
    GiftsWindow w(twoLines);
    w.press(Qt::Key_Insert);
    ASSERT_EQ(w.gifts.state(), DataSetState::Insert);
    // The count includes the new row although the database still holds two, so recordCount() and
    // stored() differ while a row is pending.
    ASSERT_EQ(w.gifts.recordCount(), 3);

    w.press(GetParam());

    // Up and Down must give the same result: the pending row disappears, the record that was
    // current before the insert is current again, and the model gives up its extra row too.
    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);
    EXPECT_EQ(w.gifts.recordCount(), 2);
    EXPECT_EQ(w.grid->model()->rowCount(), 2);
    EXPECT_EQ(w.fieldText("OMSCHRIJVING"), QStringLiteral("gift"));
    EXPECT_EQ(w.stored(), twoLines);
}

INSTANTIATE_TEST_SUITE_P(Keys, UntouchedNewRowTest, ::testing::Values(Qt::Key_Up, Qt::Key_Down));

TEST(DataGrid, DownOnTheLastRowAppendsOnceAndStoresATypedRowBeforeTheNext)
{
    GiftsWindow w({QStringLiteral("1|gift|10")});
    // The only row is also the last one, so Down has no record to move to and appends a new row at
    // position 1.
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.gifts.state(), DataSetState::Insert);
    EXPECT_EQ(w.gifts.recNo(), 1);
    EXPECT_EQ(w.grid->currentIndex().row(), 1);

    w.press(Qt::Key_Down); // still untouched: no second new row
    EXPECT_EQ(w.gifts.recordCount(), 2);

    // The selected column is still the first, so the "2" goes into CAT and makes the row worth
    // storing. The next Down posts it, with NULL for the two columns never filled in, and appends
    // again: two stored rows and one pending make 3.
    w.type(QStringLiteral("2"));
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.stored(), QStringList({"1|gift|10", "2|NULL|NULL"}));
    EXPECT_EQ(w.gifts.recordCount(), 3);
    EXPECT_EQ(w.gifts.state(), DataSetState::Insert);
}

TEST(DataGrid, EscapeUndoesTheCellThenTheRow)
{
    GiftsWindow w(twoLines);
    w.grid->setSelectedIndex(1);
    w.type(QStringLiteral("X"));

    // The editor differs from the field, so this Escape only puts "gift" back into the editor. The
    // table stays in Edit.
    w.press(Qt::Key_Escape);
    EXPECT_EQ(w.grid->inplaceEditor()->text(), QStringLiteral("gift"));
    EXPECT_EQ(w.gifts.state(), DataSetState::Edit);

    // The editor now equals the field, so there is nothing left to undo in the cell and the same
    // key cancels the row.
    w.press(Qt::Key_Escape);
    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);
    EXPECT_FALSE(w.grid->isEditorShown());
    EXPECT_EQ(w.fieldText("OMSCHRIJVING"), QStringLiteral("gift"));
    EXPECT_EQ(w.stored(), twoLines);
}

TEST(DataGrid, EscapeOnAnUnchangedCellCancelsWhatEarlierCellsWrote)
{
    GiftsWindow w(twoLines);
    w.grid->setSelectedIndex(1);
    w.type(QStringLiteral("X"));
    // Tab writes "X" into the row and moves on to BEDRAG, leaving the row unposted.
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.fieldText("OMSCHRIJVING"), QStringLiteral("X"));
    EXPECT_EQ(w.grid->selectedIndex(), 2);
    EXPECT_EQ(w.grid->selectedField()->fieldName(), QStringLiteral("BEDRAG"));

    // The BEDRAG cell is unchanged, so one Escape is enough to cancel the whole row, including the
    // "X" that was written in another column.
    w.press(Qt::Key_Escape);

    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);
    EXPECT_EQ(w.fieldText("OMSCHRIJVING"), QStringLiteral("gift"));
}

TEST(DataGrid, LeavingTheGridDropsAnUntouchedNewRow)
{
    GiftsWindow w(twoLines);
    int exits = 0;
    w.grid->onExit = [&] { ++exits; };
    w.press(Qt::Key_Insert);

    // The row was never typed in, so leaving drops it instead of keeping an empty pending row. The
    // exit hook must run once, even though the row is cancelled along the way.
    w.focus(w.other);

    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);
    EXPECT_EQ(w.gifts.recordCount(), 2);
    EXPECT_EQ(exits, 1);
}

TEST(DataGrid, LeavingTheGridWritesTheTypedCellIntoTheRowWithoutStoringIt)
{
    GiftsWindow w(twoLines);
    w.press(Qt::Key_Insert);
    w.type(QStringLiteral("2"));

    // Here a character was typed, so the row survives the loss of focus: the editor closes, its
    // text goes into the field, and the table stays in Insert until something posts it.
    w.focus(w.other);

    EXPECT_EQ(w.gifts.state(), DataSetState::Insert);
    EXPECT_EQ(w.fieldText("CAT"), QStringLiteral("2"));
    EXPECT_FALSE(w.grid->isEditorShown());
    EXPECT_EQ(w.stored(), twoLines);
}

TEST(DataGrid, MovingBetweenTheGridAndItsEditorIsNotLeaving)
{
    GiftsWindow w(twoLines);
    int enters = 0;
    int exits = 0;
    // Both hooks are set after the window has given the grid its first focus, so that entry is not
    // counted.
    w.grid->onEnter = [&] { ++enters; };
    w.grid->onExit = [&] { ++exits; };
    w.press(Qt::Key_Insert);
    w.type(QStringLiteral("1"));
    w.press(Qt::Key_Return); // back from the editor to the grid

    EXPECT_EQ(w.gifts.state(), DataSetState::Insert);
    // Neither counter can go down, so a sum of zero means that neither hook ran.
    EXPECT_EQ(enters + exits, 0);
}

// Activation and deactivation of the window are no focus moves between its controls.
TEST(DataGrid, AnotherWindowTakingTheFocusAndGivingItBackIsNeitherLeavingNorEntering)
{
    GiftsWindow w(twoLines);
    int enters = 0;
    int exits = 0;
    w.grid->onEnter = [&] { ++enters; };
    w.grid->onExit = [&] { ++exits; };
    w.grid->setSelectedIndex(1);
    w.type(QStringLiteral("Zoo"));

    QWidget other; // takes no focus itself: the focus widget becomes none
    other.setGeometry(50, 50, 200, 100);
    other.show();
    other.activateWindow();
    // Without waiting for each activation the focus might never leave the first window, and the
    // checks below would pass without having tested anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));

    EXPECT_EQ(enters + exits, 0);
    EXPECT_EQ(w.gifts.state(), DataSetState::Edit);
    EXPECT_EQ(w.grid->inplaceEditor()->text(), QStringLiteral("Zoo"));
    EXPECT_EQ(w.stored(), twoLines);
    w.focus(w.other); // a move between controls still leaves
    EXPECT_EQ(exits, 1);
}

// Pairs the answer to the question with the rows left afterwards. The first row is current when
// the window opens, so Ok leaves only the second.
struct DeleteCase
{
    MessageButton answer;
    QStringList remaining;
};

class GridDeleteTest : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(GridDeleteTest, CtrlDeleteAsksBeforeDeleting)
{
    GiftsWindow w(twoLines);
    // The answer has to be ready before the key is sent, because the question is asked while
    // press() is still running.
    w.dialogs.answerNext(GetParam().answer);

    w.press(Qt::Key_Delete, Qt::ControlModifier);

    // Stops the test when no question was asked, since first() requires a list that is not empty.
    ASSERT_EQ(w.dialogs.messages().size(), 1);
    const RecordedMessage &m = w.dialogs.messages().first();
    EXPECT_EQ(m.kind, MessageKind::Confirmation);
    EXPECT_EQ(m.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(m.text, QStringLiteral("Regel verwijderen ?"));
    EXPECT_EQ(m.buttons, QList<MessageButton>({MessageButton::Ok, MessageButton::Cancel}));
    EXPECT_EQ(w.stored(), GetParam().remaining);
    EXPECT_EQ(w.grid->model()->rowCount(), GetParam().remaining.size());
}

INSTANTIATE_TEST_SUITE_P(Answers, GridDeleteTest,
                         ::testing::Values(DeleteCase{MessageButton::Ok, {"2|church|20"}},
                                           DeleteCase{MessageButton::Cancel, twoLines}));

TEST(DataGrid, CtrlDeleteOnAnEmptyGridAsksNothing)
{
    GiftsWindow w;
    w.press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(w.dialogs.messages().isEmpty());
}

TEST(DataGrid, TheKeyPressHookSwallowsOrReplacesTypedCharacters)
{
    GiftsWindow w(twoLines);
    // The hook changes the character in place: a null QChar swallows it, and another value takes
    // its place.
    w.grid->onKeyPress = [](QChar &key) {
        if (key == u'3')
            key = QChar();
        else if (key == u'g')
            key = u'G';
    };
    w.grid->setSelectedIndex(1); // the description, wide enough for both

    // A swallowed character must not open the editor or start an edit, so the hook has to run
    // before either happens.
    w.type(QStringLiteral("3"));
    EXPECT_EQ(w.grid->inplaceEditor(), nullptr);
    EXPECT_EQ(w.gifts.state(), DataSetState::Browse);

    // '1' opens the editor, 'g' arrives as 'G' and '3' is dropped, giving "1G". The last two are
    // typed into the editor, so the hook must cover its keys as well as the grid's.
    w.type(QStringLiteral("1g3"));
    EXPECT_EQ(w.grid->inplaceEditor()->text(), QStringLiteral("1G"));
}

TEST(DataGrid, TheKeyDownHookRunsFirstAndCanSwallowANavigationKey)
{
    GiftsWindow w(twoLines);
    QList<int> seen;
    w.grid->onKeyDown = [&](int &key, Qt::KeyboardModifiers) {
        // Records the position at the moment of the call. Had the grid handled Down before calling
        // the hook, the first entry would be 1.
        seen << w.gifts.recNo();
        if (key == Qt::Key_Down)
            key = 0;
    };

    w.press(Qt::Key_Down);
    // Tab is left alone by the hook and still moves the selection from column 0 to 1, so only the
    // key set to 0 is swallowed.
    w.press(Qt::Key_Tab);

    EXPECT_EQ(w.gifts.recNo(), 0);
    EXPECT_EQ(w.grid->selectedIndex(), 1);
    EXPECT_EQ(seen, QList<int>({0, 0}));
}

TEST(DataGrid, ATextThatDoesNotConvertGoesToTheGuardAndKeepsTheRow)
{
    GiftsWindow w(twoLines);
    w.grid->setSelectedIndex(2);
    w.type(QStringLiteral("1x"));

    // Moving off the row first has to convert "1x" to an amount. That fails, so the move is given
    // up with the record, the edit state and the typed text as they were, and the user can correct
    // it.
    w.press(Qt::Key_Down);

    ASSERT_EQ(w.errors.size(), 1);
    EXPECT_TRUE(w.errors[0].startsWith(QStringLiteral("EConvertError")))
        << w.errors[0].toStdString();
    EXPECT_EQ(w.gifts.recNo(), 0);
    EXPECT_EQ(w.gifts.state(), DataSetState::Edit);
    EXPECT_EQ(w.grid->inplaceEditor()->text(), QStringLiteral("1x"));
    EXPECT_EQ(w.stored(), twoLines);
}

TEST(DataGrid, PostingTheTableWritesTheOpenCellFirst)
{
    GiftsWindow w(twoLines);
    w.grid->setSelectedIndex(2);
    w.type(QStringLiteral("35"));

    // The post comes from code, with no key or focus change to close the editor first. The table
    // must therefore get the open cell's text before it writes, or the old amount 10 would be
    // stored.
    w.gifts.post();

    EXPECT_EQ(w.stored(), QStringList({"1|gift|35", "2|church|20"}));
}

TEST(DataGrid, TheCurrentRowFollowsTheTableAndTheTableFollowsAClick)
{
    GiftsWindow w(twoLines);
    w.gifts.moveTo(1);
    EXPECT_EQ(w.grid->currentIndex().row(), 1);

    // visualRect() gives viewport coordinates, which is why the click is sent to the viewport and
    // not to the grid itself.
    const QRect cell = w.grid->visualRect(w.grid->model()->index(0, 2));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell.center());

    EXPECT_EQ(w.gifts.recNo(), 0);
    EXPECT_EQ(w.grid->selectedIndex(), 2);
}

TEST(DataGrid, TheCellPaintHookColoursDataCellsOfThePaintedRow)
{
    GiftsWindow w(twoLines);
    QStringList painted;
    w.grid->onDrawColumnCell = [&](GridCellPaint &cell) {
        // Reads BEDRAG whichever column is being painted, so the CAT cell of row 0 gives
        // "0:CAT=10". This shows that the hook sees the values of the painted row and not those of
        // the current record.
        painted << QStringLiteral("%1:%2=%3")
                       .arg(cell.row)
                       .arg(cell.field->fieldName(), cell.value("BEDRAG").toString());
        if (cell.currentRow)
            cell.background = QColor(0xFF0000);
        // Comes after the row colour so that it wins: cell (0, 0) is in the current row and also
        // selected, and ends up green, while (0, 1) stays red.
        if (cell.selected && cell.focused)
            cell.background = QColor(0x00FF00);
    };

    const QImage image = w.grid->grab().toImage();

    const auto pixel = [&](int row, int column) {
        const QRect r = w.grid->visualRect(w.grid->model()->index(row, column));
        // The image covers the whole grid with its title row, so the cell's position is mapped
        // from the viewport to the grid. One pixel inside the corner hits the background and stays
        // clear of the text.
        return image.pixelColor(w.grid->viewport()->mapTo(w.grid, r.topLeft() + QPoint(1, 1)));
    };
    EXPECT_EQ(pixel(0, 0), QColor(0x00FF00));
    EXPECT_EQ(pixel(0, 1), QColor(0xFF0000));
    EXPECT_EQ(pixel(1, 1), w.grid->palette().color(QPalette::Base));
    EXPECT_TRUE(painted.contains(QStringLiteral("1:BEDRAG=20")));
    EXPECT_TRUE(painted.contains(QStringLiteral("0:CAT=10")));
    for (const QString &p : painted) // the title row never reaches the hook
        EXPECT_TRUE(p.startsWith(u'0') || p.startsWith(u'1')) << p.toStdString();
}

} // namespace

namespace {

// A paint hook that fails fails at every paint: nothing is shown inside the paint, the error
// is reported once after it, and again only after the hook has run without one.
TEST(DataGrid, AFailingPaintHookIsReportedOnceAfterThePaint)
{
    GiftsWindow w(twoLines);
    bool failing = true;
    w.grid->onDrawColumnCell = [&](GridCellPaint &) {
        if (failing)
            throw Exception(QStringLiteral("Tekenen mislukt"));
    };
    for (int i = 0; i < 3; ++i) {
        // repaint() paints before it returns, so the hook has failed by the time the errors are
        // checked.
        w.grid->viewport()->repaint();
        EXPECT_EQ(w.errors, QStringList()) << "reported inside the paint";
    }
    QCoreApplication::processEvents();
    // This paint fails as well, after the first report was delivered, and must not add a second
    // one.
    w.grid->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.errors, QStringList{"other: Tekenen mislukt"});

    failing = false;
    // One paint without an error ends the silence, so the failure in the next paint is reported
    // again and the total becomes 2.
    w.grid->viewport()->repaint();
    failing = true;
    w.grid->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.errors.size(), 2);
    EXPECT_EQ(w.stored(), QStringList({"1|gift|10", "2|church|20"}));
}

} // namespace
