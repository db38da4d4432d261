#include "WindowFixture.h"

#include "platform/ui/DataGrid.h"

using PaintErrorsTest = WindowFixture;

// The host stored a threshold beyond the money range: the grid's paint hook, which reads it
// for the guidance text, fails at every paint. The window reports it once, after the paint,
// and goes on working.
TEST_F(PaintErrorsTest, APaintHookThatFailsIsReportedOnceAfterThePaint)
{
    db.exec("UPDATE Tot_Pga SET DR_GIFTEN = 1e15 WHERE ID = ?", {taxpayer});
    db.addGift(taxpayer, "1", 10.0);
    openWindow();
    for (int i = 0; i < 3; ++i) {
        window->DBGrid_Giften->viewport()->repaint();
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(dialogs.texts(), QStringList{"Bedrag te groot om mee te rekenen."});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(storedLines(), QStringList{"1|gift|10|1"});

    press(Qt::Key_Insert);
    type("2");
    press(Qt::Key_Return);
    type("kerk");
    press(Qt::Key_Return);
    type("5");
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedLines(), QStringList({"1|gift|10|1", "2|Kerk|5|1"}));
    EXPECT_EQ(db.scalar("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}), 15.0);
    EXPECT_EQ(dialogs.texts().size(), 1);
}
