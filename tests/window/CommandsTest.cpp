/*
 * Drives the gifts window by keys, clicks and closing, and checks which of these delete, store,
 * recalculate or ask. A test usually seeds the database, opens the window, selects a page, gives
 * the command, and then compares the stored lines, the dialogs shown and often the open data set
 * with what it expects. Seeding comes before openWindow(), and a dialog's answer is queued before
 * the command that raises it. A stored line reads as category, description, amount and AANGEVER
 * joined by bars, with NULL for an empty field.
 */
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "controls/SumLineDBEdit.h"
#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "window/PageControl.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using CommandsTest = WindowFixture;

namespace {

// One delete command on one page with what must be left afterwards. The answer is queued in each
// case, also where no question is expected; asked tells the two apart.
struct DeleteCase
{
    std::string name;
    int page;
    bool wasteBasket; // else the Delete key
    MessageButton answer;
    int linesBefore;
    int linesAfter;
    // The test stores one share row, so this is 1 where the row must survive and 0 where the
    // command removes it.
    int shareRowsAfter;
    bool asked;
};

class DeleteTest
    : public WindowFixture
    , public ::testing::WithParamInterface<DeleteCase>
{
};

} // namespace

TEST_P(DeleteTest, DeletesOnlyWhereAndWhenItShould)
{
    const DeleteCase &c = GetParam();
    // Amounts run 10, 20 and so on, which keeps the lines distinguishable.
    for (int i = 0; i < c.linesBefore; ++i)
        db.addGift(taxpayer, "1", 10.0 * (i + 1));
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
            {taxpayer});
    openWindow();
    window->PageControl1->selectPage(c.page);
    // Queued before the command, because the question is answered while the key press is still
    // being handled.
    dialogs.answerNext(c.answer);

    if (c.wasteBasket)
        find<QToolButton>("SpeedButton2")->click();
    else
        press(Qt::Key_Delete);

    // With asked false the expected list is empty, so a message of any kind fails the case, not
    // just the delete question.
    const QStringList asked = c.asked ? QStringList{"Regel verwijderen ?"} : QStringList{};
    EXPECT_EQ(dialogs.texts(), asked);
    if (c.asked) {
        EXPECT_EQ(dialogs.messages().front().caption, "Confirm");
    }
    // The stored lines and the open data set are counted separately: a line dropped from only one
    // of them would leave the grid and the database out of step.
    EXPECT_EQ(storedLines().size(), c.linesAfter);
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), c.linesAfter);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}),
              c.shareRowsAfter);
}

// The Delete key works on the gifts page only and asks first, even when there is no line. The
// button asks nothing: on page 0 it takes a line (2 becomes 1), on page 1 the share row (1 becomes
// 0), on page 2 nothing.
INSTANTIATE_TEST_SUITE_P(
    Window, DeleteTest,
    ::testing::Values(DeleteCase{"KeyOnGiftsOk", 0, false, MessageButton::Ok, 2, 1, 1, true},
                      DeleteCase{"KeyOnGiftsCancel", 0, false, MessageButton::Cancel, 2, 2, 1, true},
                      DeleteCase{"KeyWithoutLinesAsks", 0, false, MessageButton::Ok, 0, 0, 1, true},
                      DeleteCase{"KeyOnShare", 1, false, MessageButton::Ok, 2, 2, 1, false},
                      DeleteCase{"KeyOnTotals", 2, false, MessageButton::Ok, 2, 2, 1, false},
                      DeleteCase{"BasketOnGifts", 0, true, MessageButton::Ok, 2, 1, 1, false},
                      DeleteCase{"BasketOnShare", 1, true, MessageButton::Ok, 2, 2, 0, false},
                      DeleteCase{"BasketOnTotals", 2, true, MessageButton::Ok, 2, 2, 1, false}),
    [](const auto &param) { return param.param.name; });

namespace {

struct PageKeyCase
{
    std::string name;
    int from;
    int key;
    int to;
    QString caption;
    // True for both cases that start on page 0; expects the sum cleared by the test to be filled
    // in again.
    bool recalculates; // leaving the gifts page
};

class PageKeyTest
    : public WindowFixture
    , public ::testing::WithParamInterface<PageKeyCase>
{
};

} // namespace

TEST_P(PageKeyTest, WrapsAndRunsLeavingAndEnteringSteps)
{
    const PageKeyCase &c = GetParam();
    db.addGift(taxpayer, "2", 40.0);
    openWindow();
    window->PageControl1->selectPage(c.from);
    // Sums that a line changed since: only leaving the gifts page puts them right.
    db.exec("UPDATE Tot_Pga SET GIFTEN_PU = NULL WHERE ID = ?", {taxpayer});
    // Done after selectPage(), since getting from the gifts page to another starting page could
    // itself bring the sums up to date and undo this setup.
    module.setGiftTotalsCurrent(false);
    press(Qt::Key_Insert); // a new line on the gifts page, left empty

    press(c.key);

    EXPECT_EQ(pageIndex(), c.to);
    EXPECT_EQ(window->windowTitle(), c.caption);
    // The line inserted above was left empty, so changing the page must drop it: only the seeded
    // line remains, both stored and in the data set.
    EXPECT_EQ(storedLines(), QStringList{"2|gift|40|1"});
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 1);
    const QVariant sum = db.scalar("SELECT GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {taxpayer});
    // A NULL sum counts as 0. With recalculation the category 2 line of 40 gives 40; without it
    // the NULL written above is still there.
    EXPECT_EQ(sum.isNull() ? 0.0 : sum.toDouble(), c.recalculates ? 40.0 : 0.0);
}

// The pages run from 0 to 2, so Page Up on 0 ends on 2 and Page Down on 2 ends on 0.
INSTANTIATE_TEST_SUITE_P(
    Window, PageKeyTest,
    ::testing::Values(PageKeyCase{"DownFromGifts", 0, Qt::Key_PageDown, 1, "Giften algemeen", true},
                      PageKeyCase{"UpFromGiftsWraps", 0, Qt::Key_PageUp, 2, "Overzicht Giften",
                                  true},
                      PageKeyCase{"DownFromTotalsWraps", 2, Qt::Key_PageDown, 0, "Giften", false},
                      PageKeyCase{"UpFromShare", 1, Qt::Key_PageUp, 0, "Giften", false}),
    [](const auto &param) { return param.param.name; });

// Return and a page key handled in one batch of input, as keys typed quickly arrive: the
// focus move Return asked for belongs to the page left, not to the page shown.
TEST_F(CommandsTest, AFocusMoveStillPendingAtAPageChangeIsDropped)
{
    db.addGift(taxpayer, "2", 70.0);
    openWindow();
    window->PageControl1->selectPage(1);
    ASSERT_EQ(QApplication::focusWidget(), window->DBEdit4);

    // Both keys are sent before processEvents() runs, so the focus move posted by Return is still
    // waiting when Page Down changes the page. Handling events between the two would let the move
    // finish first and the case would no longer be tested.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCoreApplication::processEvents();

    EXPECT_EQ(pageIndex(), 2);
    // Had the pending move been carried out after the change, the focus would not be on the tab
    // bar.
    EXPECT_EQ(QApplication::focusWidget(), window->PageControl1->tabBar());
    // The gift is of category 2, so its 70 shows in DBLineEdit1, while DBEdit1, the normal gifts,
    // stays 0.
    EXPECT_EQ(window->DBEdit1->text(), "0");
    EXPECT_EQ(window->DBLineEdit1->text(), "70");

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedLines(), QStringList{"2|gift|70|1"});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// Insert followed at once by the close leaves a line with no field filled in; the seeded line must
// be the only one stored.
TEST_F(CommandsTest, EmptyNewLineDisappearsOnClose)
{
    db.addGift(taxpayer, "1", 10.0);
    openWindow();
    press(Qt::Key_Insert);
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedLines(), QStringList{"1|gift|10|1"});
}

namespace {

// The ways to make the grid give up its current line: F12, the window's close, or Alt to the menu
// bar with F12 after it.
enum class CommitRoute { CloseKey, CloseBox, MenuBar };

struct UntypedLineCase
{
    std::string name;
    CommitRoute route;
    // An empty string types nothing and leaves the column empty, so {"", "", "70"} fills only the
    // amount.
    QStringList typed; // column by column, Enter between them
    QStringList stored;
};

class UntypedLineTest
    : public WindowFixture
    , public ::testing::WithParamInterface<UntypedLineCase>
{
protected:
    void commit(CommitRoute route)
    {
        switch (route) {
        case CommitRoute::CloseKey:
            press(Qt::Key_F12);
            break;
        case CommitRoute::CloseBox:
            window->close();
            break;
        case CommitRoute::MenuBar:
            // Alt alone must already commit the line. The stored lines are therefore checked
            // before F12, as the close commits too and would hide a failure here. The menu is
            // hidden first so that it does not stay open over the window for the next key.
            press(Qt::Key_Alt);
            window->Aangifte1->hide();
            EXPECT_EQ(storedLines(), GetParam().stored) << "after the menu bar";
            press(Qt::Key_F12);
            break;
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

// Committing the focused grid, and the close, store no line whose three fields are all
// empty, also for a taxpayer without lines; a line with one field typed is stored.
TEST_P(UntypedLineTest, NoLineIsStoredThatNobodyTyped)
{
    const UntypedLineCase &c = GetParam();
    openWindow();
    ASSERT_TRUE(find<DataGrid>("DBGrid_Giften")->holdsFocus());
    if (!c.typed.isEmpty())
        press(Qt::Key_Insert); // else the new line would take the typing back to CAT
    for (int column = 0; column < c.typed.size(); ++column) {
        if (column > 0)
            press(Qt::Key_Return);
        // Return goes between columns and not after the last one, so the final cell is still being
        // edited when commit() runs.
        type(c.typed[column]);
    }

    commit(c.route);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(storedLines(), c.stored);
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// Two spaces count as empty, so SpacesOnly stores nothing. Fields left empty are stored as NULL,
// not as empty text or 0. DescriptionOnly keeps its small k, whereas CellInputTest.cpp expects
// Kerk when the same word follows a category.
INSTANTIATE_TEST_SUITE_P(
    Window, UntypedLineTest,
    ::testing::Values(
        UntypedLineCase{"NothingTypedCloseKey", CommitRoute::CloseKey, {}, {}},
        UntypedLineCase{"NothingTypedCloseBox", CommitRoute::CloseBox, {}, {}},
        UntypedLineCase{"NothingTypedMenuBar", CommitRoute::MenuBar, {}, {}},
        UntypedLineCase{"SpacesOnly", CommitRoute::CloseKey, {"", "  "}, {}},
        UntypedLineCase{"CategoryOnly", CommitRoute::CloseKey, {"2"}, {"2|NULL|NULL|1"}},
        UntypedLineCase{"DescriptionOnly", CommitRoute::CloseBox, {"", "kerk"}, {"NULL|kerk|NULL|1"}},
        UntypedLineCase{"AmountOnly", CommitRoute::CloseKey, {"", "", "70"}, {"NULL|NULL|70|1"}}),
    [](const auto &param) { return param.param.name; });

TEST_F(CommandsTest, OpeningTheMenuBarPostsTheShare)
{
    openWindow();
    window->PageControl1->selectPage(1);
    ASSERT_EQ(focused(), find<DataEdit>("DBEdit4"));
    type("25");
    QMenuBar *menuBar = window->MainMenu1;
    // The click needs the item's place inside the bar, which depends on font and layout, so it is
    // asked from the menu bar rather than fixed.
    const QRect item = menuBar->actionGeometry(window->Aangifte1->menuAction());
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, item.center());
    QCoreApplication::processEvents();
    // The click leaves the menu open; it is hidden so that it does not outlast the test.
    window->Aangifte1->hide();
    EXPECT_EQ(db.scalar("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}), 25.0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

struct MenuKeyCase
{
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool posted;
};

class MenuKeyTest
    : public WindowFixture
    , public ::testing::WithParamInterface<MenuKeyCase>
{
};

// Alt or F10 alone reaches the menu bar by the keyboard: a system command, which first stores
// the share; Alt held for another key is no such command.
TEST_P(MenuKeyTest, KeyboardAccessToTheMenuBarPostsTheShare)
{
    const MenuKeyCase &c = GetParam();
    openWindow();
    window->PageControl1->selectPage(1);
    ASSERT_EQ(focused(), find<DataEdit>("DBEdit4"));
    type("25");
    press(c.key, c.modifiers);
    window->Aangifte1->hide();
    // Reads rows instead of a scalar so that "no share row" gives an empty list. The share was
    // typed for a taxpayer without such a row, so a key that posts nothing must leave none behind.
    const QStringList stored = db.rows("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?",
                                       {taxpayer});
    EXPECT_EQ(stored, c.posted ? QStringList{"25"} : QStringList());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

// The last two cases use the same keys in combination: Alt as a modifier of X, and F10 with Shift.
// Neither may store the 25 still being typed.
INSTANTIATE_TEST_SUITE_P(
    Window, MenuKeyTest,
    ::testing::Values(MenuKeyCase{"AltAlone", Qt::Key_Alt, Qt::NoModifier, true},
                      MenuKeyCase{"F10Alone", Qt::Key_F10, Qt::NoModifier, true},
                      MenuKeyCase{"AltWithAKey", Qt::Key_X, Qt::AltModifier, false},
                      MenuKeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, false}),
    [](const auto &param) { return param.param.name; });

TEST_F(CommandsTest, ShareEditTakesFocusColoursAndOnlyDecimalKeys)
{
    openWindow();
    window->PageControl1->selectPage(1);
    auto *share = find<DataEdit>("DBEdit4");
    EXPECT_EQ(share->palette().color(QPalette::Base), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(share->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0xFF));
    // The letter is refused and the comma accepted, so "1a2,5" becomes "12,5", which is stored
    // below as 12.5.
    type("1a2,5");
    EXPECT_EQ(share->text(), "12,5");
    // Changing the page takes the focus from the edit. That one step must both restore black on
    // white and post the share.
    window->PageControl1->selectPage(2);
    EXPECT_EQ(share->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(share->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x00));
    EXPECT_EQ(db.scalar("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?", {taxpayer}), 12.5);
}

namespace {

struct EditorDeleteCase
{
    std::string name;
    Qt::KeyboardModifiers modifiers;
    // The text after Cancel. The cursor stands before "Ab", so a Delete that reaches the editor
    // leaves "b" and one held back leaves "Ab".
    QString editorText;
};

class EditorDeleteTest
    : public WindowFixture
    , public ::testing::WithParamInterface<EditorDeleteCase>
{
};

} // namespace

// After Cancel the key goes on as keys do: a plain Delete to the cell editor; the grid's own
// Ctrl+Delete is held back, so nothing is asked twice.
TEST_P(EditorDeleteTest, DeleteInACellAsksAndAfterCancelGoesOnToTheEditor)
{
    db.addGift(taxpayer, "1", 10.0, "gift");
    db.addGift(taxpayer, "1", 20.0, "church");
    openWindow();
    // The index is that of a column, not of a line: 1 is the description, where letters can be
    // typed. Typing replaces the old text, so the editor holds just "Ab".
    window->DBGrid_Giften->setSelectedIndex(1);
    type(QStringLiteral("Ab"));
    press(Qt::Key_Home);
    dialogs.answerNext(MessageButton::Cancel);

    press(Qt::Key_Delete, GetParam().modifiers);

    // Exactly one question: a second one, raised by the grid for the same key, would make the list
    // longer.
    EXPECT_EQ(dialogs.texts(), QStringList{"Regel verwijderen ?"});
    ASSERT_TRUE(window->DBGrid_Giften->isEditorShown());
    EXPECT_EQ(window->DBGrid_Giften->inplaceEditor()->text(), GetParam().editorText);
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 2);
    EXPECT_EQ(storedLines().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Window, EditorDeleteTest,
                         ::testing::Values(EditorDeleteCase{"Plain", Qt::NoModifier, "b"},
                                           EditorDeleteCase{"Ctrl", Qt::ControlModifier, "Ab"}),
                         [](const auto &param) { return param.param.name; });

// Another program's window taking the focus and giving it back moves no focus between the
// window's controls: the cursor stays on its line and the line being edited is not stored.
TEST_F(CommandsTest, SwitchingToAnotherWindowAndBackLeavesTheCursorAndTheEdit)
{
    for (const char *gift : {"gift", "church", "club"})
        db.addGift(taxpayer, "1", 10.0, gift);
    openWindow();
    // Puts the cursor on the first line, so that recNo() is 0 before the switch and any move shows
    // up as another number.
    press(Qt::Key_Home, Qt::ControlModifier);
    window->DBGrid_Giften->setSelectedIndex(1);
    type(QStringLiteral("Zoo"));
    // Taken while "Zoo" is still only in the editor; if the switch posted the edit, the later list
    // would differ.
    const QStringList before = storedLines();

    QWidget other;
    other.setGeometry(50, 50, 200, 100);
    other.show();
    other.activateWindow();
    // Activation arrives from the window system some time after the request. Both waits are
    // needed, or the checks would run before the focus had left the window and come back, and
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();

    EXPECT_EQ(module.Tbl_Pga_Giften->recNo(), 0);
    // Still in the Edit state, so the line was neither posted nor cancelled on the way.
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Edit);
    EXPECT_EQ(window->DBGrid_Giften->inplaceEditor()->text(), QStringLiteral("Zoo"));
    EXPECT_EQ(focused(), window->DBGrid_Giften->inplaceEditor());
    EXPECT_EQ(storedLines(), before);
}
