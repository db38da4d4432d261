/*
 * Checks what the gifts window tells assistive technology through Qt's accessibility interfaces:
 * names, roles, descriptions, values, focus, and the parent and child links of the tree. The
 * fixture's open() stores one gift and shows the window; the tests then drive pages and keys, turn
 * widgets into interfaces with accessible(), and compare the reports with literal texts or with
 * the widgets themselves. The gift has to be stored before the window opens, since expected
 * amounts and row numbers build on it. Two tests also close the window at the end and compare the
 * totals with the stored lines.
 */
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "platform/ui/DataGridInplaceEdit.h"
#include "window/PageControl.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

namespace {

using Role = QAccessible::Role;

// The component, or the class of an unnamed part of one.
QString partName(const QWidget *w)
{
    // An empty object name falls back to the class name, so such a widget still has a key for the
    // table of expected roles and a label in failure messages.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Qt keeps the interface in its own cache and owns it, so callers must not delete it. The check is
// an EXPECT because gtest's fatal ASSERT macros cannot be used in a function that returns a value.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
    return iface;
}

class AccessibilityTest : public WindowFixture
{
protected:
    // Seeds a category 1 gift of 120 and sets the normal gifts sum to the same 120, so line and
    // sum agree when the window opens. A test that wants a line ahead of this one adds it before
    // calling open(), as the grid test does.
    void open()
    {
        db.addGift(taxpayer, "1", 120.0, "Kerk");
        db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 120 WHERE ID = ?", {taxpayer});
        openWindow();
    }
};

} // namespace

// On every page, whatever can take the focus: a name, and the role its kind has.
TEST_F(AccessibilityTest, EveryFocusableControlHasANameAndTheRightRole)
{
    // The table is exhaustive: a visible control that takes the focus and has no entry fails the
    // test. Whoever adds such a control to a page adds its role here too.
    const QHash<QString, Role> roles{{"PageControl1", Role::Client},
                                     {"PageTabBar", Role::PageTabList},
                                     {"DBGrid_Giften", Role::Table},
                                     {"Memo_Giften", Role::EditableText},
                                     {"DBEdit4", Role::EditableText},
                                     {"DBEdit1", Role::EditableText},
                                     {"DBLineEdit1", Role::EditableText},
                                     {"DBEdit5", Role::EditableText},
                                     {"RichEdit1", Role::EditableText},
                                     {"DataGridInplaceEdit", Role::EditableText}};
    open();
    press(Qt::Key_Insert);
    type("1"); // opens the cell editor
    QStringList seen;
    // Each page is selected in turn because isVisible() is false for widgets on a page that is not
    // shown. Page 0 comes first, while the cell editor opened above is still there to be found.
    for (int page : {0, 1, 2}) {
        window->PageControl1->selectPage(page);
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
                continue;
            const QString part = partName(w);
            seen << part;
            // Stops before the lookup below: on a const hash a missing key yields a default role,
            // which would report a wrong role instead of a missing entry.
            ASSERT_TRUE(roles.contains(part)) << "no role expected for " << part.toStdString();
            QAccessibleInterface *iface = accessible(w);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << part.toStdString();
            EXPECT_EQ(iface->role(), roles[part]) << part.toStdString();
        }
    }
    // Guards against a loop that passes because it met too little: the grid, two edits and the
    // open cell editor must really have been visited.
    for (const char *part : {"DBGrid_Giften", "DBEdit4", "DBEdit1", "DataGridInplaceEdit"})
        EXPECT_TRUE(seen.contains(part)) << part;
}

// The values on the pages are named after the label beside them, and say what they show.
TEST_F(AccessibilityTest, ShownValuesAreNamedByTheirLabelsAndGiveTheirText)
{
    open();
    showEveryPage();
    window->PageControl1->selectPage(2);
    // DBEdit4 takes the focus on page 1, yet it is checked here with page 2 selected, so its name,
    // description and value must hold while its own page is not in front.
    const std::pair<const char *, const char *> pairs[] = {{"DBEdit1", "Label4"},
                                                           {"DBLineEdit1", "Label5"},
                                                           {"DBEdit5", "Label6"},
                                                           {"DBEdit6", "Label7"},
                                                           {"DBEdit7", "Label8"},
                                                           {"DBEdit4", "Label3"}};
    for (const auto &[valueName, labelName] : pairs) {
        auto *value = find<QLineEdit>(valueName);
        auto *label = find<QLabel>(labelName);
        QAccessibleInterface *labelIface = accessible(label);
        EXPECT_EQ(labelIface->role(), Role::StaticText);
        // Captions may carry trailing spaces for layout; the accessible name must come without
        // them, for the label and for the value named after it.
        EXPECT_EQ(labelIface->text(QAccessible::Name), label->text().trimmed());
        QAccessibleInterface *valueIface = accessible(value);
        EXPECT_EQ(valueIface->role(), Role::EditableText) << valueName;
        EXPECT_EQ(valueIface->text(QAccessible::Name), label->text().trimmed()) << valueName;
        EXPECT_FALSE(valueIface->text(QAccessible::Description).isEmpty()) << valueName;
        EXPECT_EQ(valueIface->text(QAccessible::Value), value->text()) << valueName;
    }
    // The loop compares the interfaces with the widgets, so it would also pass if both were wrong.
    // These literals pin one value and two names to the words and the amount expected from open().
    EXPECT_EQ(accessible(find<QLineEdit>("DBEdit1"))->text(QAccessible::Value), "120");
    EXPECT_EQ(accessible(find<QLabel>("Label4"))->text(QAccessible::Name), "Normale giften");
    EXPECT_EQ(accessible(find<QLineEdit>("DBEdit4"))->text(QAccessible::Name), "Aandeel Partner");

    QAccessibleInterface *bar = accessible(find<QWidget>("PaintBox_Drempel"));
    EXPECT_EQ(bar->role(), Role::Chart);
    EXPECT_EQ(bar->text(QAccessible::Name), "Giften tegenover de drempel");
    // The gift of 120 from open() is split at the threshold of 100: 100 falls under it and 120 -
    // 100 = 20 is deductible. The periodic gifts are 0, as no category 2 line was added. The bar
    // is drawn, so this sentence has to carry all it shows, both as value and as description.
    const QString amounts
        = "Normale giften € 120, waarvan € 100 onder de drempel van € 100 en € 20 "
          "aftrekbaar; giften ( periodiek ) € 0, geheel aftrekbaar";
    EXPECT_EQ(bar->text(QAccessible::Value), amounts);
    EXPECT_EQ(bar->text(QAccessible::Description), amounts);
}

TEST_F(AccessibilityTest, ButtonsMenuAndToolBarSayWhatTheyAre)
{
    open();
    for (const char *button : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        QAccessibleInterface *iface = accessible(find<QWidget>(button));
        EXPECT_EQ(iface->role(), Role::Button) << button;
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << button;
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << button;
    }
    QAccessibleInterface *toolBar = accessible(find<QWidget>("ToolBar"));
    EXPECT_EQ(toolBar->text(QAccessible::Name), "Werkbalk");
    EXPECT_EQ(toolBar->text(QAccessible::Description), "BELASTINGPLICHTIGE & PARTNER");

    QAccessibleInterface *menu = accessible(window->Aangifte1);
    EXPECT_EQ(menu->role(), Role::PopupMenu);
    QStringList items;
    for (int i = 0; i < menu->childCount(); ++i) {
        // Only children with the MenuItem role are collected; a separator reports a role of its
        // own and so does not add an empty entry to the list.
        if (menu->child(i)->role() == Role::MenuItem)
            items << menu->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, QStringList({"Nieuw", "Importeren uit bankafschrift...", "Afdrukken...",
                                  "Opslaan als PDF...", "Exporteren naar CSV...", "Afsluiten"}));
}

TEST_F(AccessibilityTest, GridReportsItsColumnTitlesAndCellTexts)
{
    // Stored before open() adds the Kerk line, so this one is expected as row 0 and Kerk as row 1.
    db.addGift(taxpayer, "2", 40.0, "Lijfrente");
    open();
    QAccessibleInterface *grid = accessible(find<QWidget>("DBGrid_Giften"));
    QAccessibleTableInterface *table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 3);
    ASSERT_EQ(table->rowCount(), 2);
    QStringList titles;
    for (int column = 0; column < 3; ++column)
        titles << table->columnDescription(column);
    EXPECT_EQ(titles, QStringList({"CAT", "OMSCHRIJVING", "BEDRAG"}));
    QStringList cells;
    // Reads the cells row by row, so the flat list below holds three texts for the first line
    // followed by three for the second.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            cells << cell->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(cells, QStringList({"2", "Lijfrente", "40", "1", "Kerk", "120"}));
}

TEST_F(AccessibilityTest, CellEditorIsNamedAfterItsColumn)
{
    open();
    press(Qt::Key_Insert);
    // A typed character opens the editor in the current cell; the new line starts in the first
    // column, hence CAT.
    type("1");
    auto *editor = qobject_cast<DataGridInplaceEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(accessible(editor)->text(QAccessible::Name), "CAT");
    press(Qt::Key_Return);
    type("kerk");
    // The focused widget is fetched again because Return ended the edit in CAT and the typing
    // after it opened an editor in the next column. The first pointer says nothing about that one.
    editor = qobject_cast<DataGridInplaceEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(accessible(editor)->text(QAccessible::Name), "OMSCHRIJVING");
}

// The edited cell keeps its place in the table and holds the editor; once the editor is
// gone, the place holds an ordinary cell again.
TEST_F(AccessibilityTest, EditedCellStaysInTheTableWithTheEditorAsItsChild)
{
    open();
    press(Qt::Key_Insert);
    type("1");
    auto *editor = qobject_cast<DataGridInplaceEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    QAccessibleInterface *grid = accessible(find<QWidget>("DBGrid_Giften"));
    QAccessibleTableInterface *table = grid->tableInterface();
    QAccessibleInterface *edit = accessible(editor);
    // Reached from the editor upwards, then compared below with the same cell reached from the
    // table downwards. Both ways must give the same interface object, or a screen reader would
    // lose its place when moving between editor and grid.
    QAccessibleInterface *cell = edit->parent();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), Role::Cell);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    const int row = cell->tableCellInterface()->rowIndex();
    // The Kerk line from open() is row 0, so the inserted line is row 1.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(table->cellAt(row, 0), cell);
    EXPECT_EQ(cell->parent(), grid);
    // The header cells may be children of the grid as well, so the index is not computed from row
    // and column; indexOfChild() and child() only have to undo each other.
    EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
    ASSERT_EQ(cell->childCount(), 1);
    EXPECT_EQ(cell->child(0), edit);
    EXPECT_EQ(cell->indexOfChild(edit), 0);
    const QList<QAccessibleInterface *> titles = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0]->text(QAccessible::Name), "CAT");

    press(Qt::Key_Return);
    QAccessibleInterface *left = table->cellAt(row, 0);
    ASSERT_NE(left, nullptr);
    // From here on cell serves only as an address to compare with. The editor it was built around
    // is gone, so it must not be called any more.
    EXPECT_NE(left, cell);
    EXPECT_EQ(left->childCount(), 0);
    EXPECT_EQ(left->text(QAccessible::Name), "1");
    // Return moved the cursor one column to the right, so the focus has to leave the old cell and
    // show up in column 1 of the same row.
    EXPECT_FALSE(left->state().focused);
    EXPECT_TRUE(table->cellAt(row, 1)->state().focused);

    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

namespace {

// Whatever reports the focus in the tree under iface, with whether it and everything above
// it show.
void collectFocused(QAccessibleInterface *iface, bool shown, QStringList &hidden, int &count)
{
    // Passed by value, so one invisible ancestor marks everything below it as hidden without
    // touching its siblings. A focused item with its own invisible flag clear is still reported
    // when its page is hidden.
    shown = shown && !iface->state().invisible;
    if (iface->state().focused) {
        ++count;
        if (!shown)
            hidden << iface->text(QAccessible::Name) + " (" + QString::number(iface->role()) + ")";
    }
    // An interface may return null for a child, so such children are skipped rather than entered.
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i))
            collectFocused(child, shown, hidden, count);
}

} // namespace

TEST_F(AccessibilityTest, OnlyWhatShowsReportsTheFocus)
{
    open();
    // Ends on page 0 again, so a page that was hidden and then shown once more is checked too.
    for (int page : {0, 1, 2, 0}) {
        window->PageControl1->selectPage(page);
        QStringList hidden;
        int focusedCount = 0;
        collectFocused(accessible(window.get()), true, hidden, focusedCount);
        EXPECT_EQ(hidden, QStringList()) << "page " << page;
        // Without this an empty hidden list would also be the result when nothing in the tree
        // reports the focus at all.
        EXPECT_GT(focusedCount, 0) << "page " << page;
        EXPECT_TRUE(accessible(focused())->state().focused) << "page " << page;
    }

    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

namespace {

struct BarCase
{
    std::string name;
    int page;
    const char *bar;
    QString barName;
    QStringList panels;   // the names of panels 0 to 3
    // Null means that the bar has its four panels and nothing after them.
    const char *progress; // the progress bar after the panels, or none
};

class StatusBarAccessibilityTest
    : public AccessibilityTest
    , public ::testing::WithParamInterface<BarCase>
{
};

} // namespace

TEST_P(StatusBarAccessibilityTest, PanelsAreStaticTextsNamedByWhatTheyShow)
{
    const BarCase &c = GetParam();
    open();
    window->PageControl1->selectPage(c.page);
    QAccessibleInterface *bar = accessible(find<QWidget>(c.bar));
    EXPECT_EQ(bar->role(), Role::StatusBar);
    EXPECT_EQ(bar->text(QAccessible::Name), c.barName);
    // Gives 5 children for the bars with a progress bar and 4 for the one without. Being fatal, it
    // also guards the child(4) call further down.
    ASSERT_EQ(bar->childCount(), 4 + (c.progress ? 1 : 0));
    QStringList names;
    for (int panel = 0; panel < 4; ++panel) {
        QAccessibleInterface *child = bar->child(panel);
        EXPECT_EQ(child->role(), Role::StaticText);
        // The description is required even where the name is empty, as for panel 3 in each case: a
        // blank panel still has to say what it is for.
        EXPECT_FALSE(child->text(QAccessible::Description).isEmpty());
        EXPECT_EQ(bar->indexOfChild(child), panel);
        names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, c.panels);
    if (c.progress) {
        QAccessibleInterface *progress = bar->child(4);
        // Compares the widget behind the interface, so another progress bar in that place would
        // not pass.
        EXPECT_EQ(progress->object(), find<QProgressBar>(c.progress));
        EXPECT_EQ(progress->role(), Role::ProgressBar);
        EXPECT_FALSE(progress->text(QAccessible::Name).isEmpty());
    }
}

// The first panel has a text on pages 0 and 1 and is empty on page 2. The case names become part
// of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bars, StatusBarAccessibilityTest,
                         ::testing::Values(BarCase{"Giften",
                                                   0,
                                                   "StatusBar_Giften",
                                                   "Statusbalk Giften",
                                                   {"Bladeren", "Jansen", "Bel.plichtige", ""},
                                                   "ProgressBar_Giften"},
                                           BarCase{"Aandeel",
                                                   1,
                                                   "StatusBar_Aandeel",
                                                   "Statusbalk Aandeel in %",
                                                   {"Bladeren", "Jansen", "Bel.plichtige", ""},
                                                   nullptr},
                                           BarCase{"Overzicht",
                                                   2,
                                                   "StatusBar_Overzicht",
                                                   "Statusbalk Overzicht",
                                                   {"", "Jansen", "Bel.plichtige", ""},
                                                   "ProgressBar1"}),
                         [](const auto &param) { return param.param.name; });
