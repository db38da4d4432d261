/*
 * Calls the library while its print plugin is absent, triggers printing from the open gifts
 * window, and checks that the user gets one message with the cause while the stored line and the
 * totals stay correct.
 */
#include "LibraryHost.h"
#include "TempDatabase.h"
#include "TotalsInvariant.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The built library alone in its folder, without the print plugin: "Afdrukken..." says why it
// cannot print, and the lines stay as they were.
TEST(PrintPluginMissing, AfdrukkenSaysWhyAndNothingIsWritten)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded())
        << LibraryHost::instance().loadError().toStdString();
    TempDatabase &db = LibraryHost::instance().database();
    const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
    db.addGift(id, "1", 100.0);
    db.addTotals(id);
    const std::int32_t rect[4] = {0, 0, 0, 0};

    EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect,
                                           [](QWidget &window) {
                                               window.findChild<QAction *>("Afdrukken1")->trigger();
                                               // The message box took the activation, and the gifts
                                               // window needs it back for the closing F12.
                                               window.activateWindow();
                                               EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                                           }),
              1);

    // The plugin is expected beside the library: for /a/b.so the path is /a/libGiftenPrint.so.
    const QString plugin
        = QFileInfo(QStringLiteral(GIFTEN_LIBRARY)).absoluteDir().filePath("libGiftenPrint.so");
    const QStringList &messages = LibraryHost::instance().messages();
    // Fatal, because the next check reads messages[0].
    ASSERT_EQ(messages.size(), 1) << messages.join("; ").toStdString();
    // Only the start is compared, since the loader's own reason follows the colon.
    EXPECT_TRUE(
        messages[0].startsWith("Afdrukken is niet mogelijk\nCannot load library " + plugin + ": "))
        << messages[0].toStdString();
    EXPECT_EQ(db.rows("SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ?", {id}),
              QStringList{"1|100"});
    EXPECT_TRUE(totalsMatchLines(db, id));
}

} // namespace
