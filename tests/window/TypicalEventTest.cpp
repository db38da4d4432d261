/*
 * Plays one whole entry session through the keyboard and checks each stage in the grid, the table,
 * the database and the overview fields. The steps build on each other: each key press relies on
 * the column, state or page the one before it left.
 */
#include "WindowFixture.h"

#include "controls/AdvStatusBar.h"
#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"

using TypicalEventTest = WindowFixture;

// Insert, a line typed column by column with the filters at work, Enter appending the next
// line, Page Down dropping it and recalculating, the totals page showing the sums.
TEST_F(TypicalEventTest, TypicalEventStoresTheLineAndShowsTheSums)
{
    openWindow();
    auto *grid = find<DataGrid>("DBGrid_Giften");
    ASSERT_TRUE(grid->holdsFocus());

    press(Qt::Key_Insert);
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
    EXPECT_EQ(find<TAdvStatusBar>("StatusBar_Giften")->panelText(0), "Invoegen");
    EXPECT_EQ(grid->selectedIndex(), 0);

    type("3");
    // The first column refuses "3". The editor may not exist yet, so it is tested before its text
    // is read.
    EXPECT_TRUE(!grid->inplaceEditor() || grid->inplaceEditor()->text().isEmpty());
    type("1");
    EXPECT_EQ(grid->inplaceEditor()->text(), "1");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 1);
    type("giro");
    EXPECT_EQ(grid->inplaceEditor()->text(), "Giro");
    press(Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    type("12,5");
    // The comma is dropped, not read as a decimal sign: "12,5" becomes 125.
    EXPECT_EQ(grid->inplaceEditor()->text(), "125");
    press(Qt::Key_Return);

    EXPECT_EQ(storedLines(), QStringList{"1|Giro|125|1"});
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
    // The second record is the new line still being inserted; the database holds only the first.
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 2);
    EXPECT_EQ(grid->selectedIndex(), 0);

    press(Qt::Key_PageDown);
    EXPECT_EQ(pageIndex(), 1);
    EXPECT_EQ(window->windowTitle(), "Giften algemeen");
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 1);
    EXPECT_EQ(storedLines(), QStringList{"1|Giro|125|1"});
    EXPECT_EQ(db.scalar("SELECT NORM_GIFTEN FROM Tot_Pga WHERE ID = ?", {taxpayer}), 125.0);

    press(Qt::Key_PageDown);
    EXPECT_EQ(pageIndex(), 2);
    EXPECT_EQ(find<DataEdit>("DBEdit1")->text(), "125");
    EXPECT_EQ(find<DataEdit>("DBLineEdit1")->text(), "0"); // no periodic gifts
    // 125 of normal gifts plus 0 periodic.
    EXPECT_EQ(find<DataEdit>("DBEdit5")->text(), "125");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}
