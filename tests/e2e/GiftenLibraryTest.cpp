/*
 * Drives the built library through its exported call, as a host would, and then reads the database
 * to see what the call stored. The fixture seeds a taxpayer, LibraryHost makes the call and
 * meanwhile answers message boxes, runs the optional work on the gifts window and closes it with
 * F12; the tests then compare return value, messages and rows. Library and database are shared by
 * the whole process, so each test adds its own taxpayer and mostly selects by that ID. The print
 * tests also probe which shared libraries the process holds, which depends on what ran earlier in
 * it.
 */
#include "LibraryHost.h"
#include "TempDatabase.h"
#include "TotalsInvariant.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include <dlfcn.h>

namespace {

bool printSupportLoaded()
{
    // RTLD_NOLOAD yields a handle only if the library is already resident and loads nothing
    // itself, so asking does not change the answer. A successful probe still raises the reference
    // count.
    void *library = dlopen("libQt6PrintSupport.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library)
        dlclose(library); // only the reference taken here
    return library != nullptr;
}

// The host's window: notes when it is hidden and shown, and frees the rectangle the host
// handed over as soon as the call hides it.
class HostWindowWatcher : public QObject
{
public:
    // Owned by the watcher until the first hide: allocated with new[] by the test, released here
    // with delete[].
    std::int32_t *rect = nullptr;
    QStringList seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            seen.append("hidden");
            // The values are overwritten before the release, so that a rectangle read too late is
            // unlikely to look plausible. After the first hide the pointer is null, and a second
            // hide releases nothing.
            if (rect)
                std::fill_n(rect, 4, -999);
            delete[] rect;
            rect = nullptr;
        } else if (event->type() == QEvent::Show) {
            seen.append("shown");
        }
        // False lets the event travel on to the window, which still has to hide and show itself.
        return false;
    }
};

class GiftenLibrary : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test calls through an
    // entry point that was not resolved.
    void SetUp() override
    {
        ASSERT_TRUE(LibraryHost::instance().isLoaded())
            << LibraryHost::instance().loadError().toStdString();
    }

    // Seeds sums that already agree with the lines: category 1 gives 100 + 250 = 350, category 2
    // gives 40, together 390. The share of 12.5 stands only in Pga_GiftenAlg, so finding it in
    // Tot_Pga later shows that the call copied it. The 7 and 'host' in P_Totalen are there to be
    // found unchanged.
    int addSummedTaxpayer()
    {
        const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
        db.addGift(id, "1", 100.0, "gift", "1");
        db.addGift(id, "1", 250.0, "gift", "2");
        db.addGift(id, "2", 40.0, "gift", "1");
        db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) "
                "VALUES (?, 350, 40, 100)",
                {id});
        db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 12.5, '1')",
                {id});
        db.exec("INSERT INTO P_Totalen (ID, PGA_GIFTEN, HOST_NOTITIE) VALUES (?, 7, 'host')", {id});
        return id;
    }

    // Collects the rows in a fixed order: B_Totalen, Tot_Pga, P_Totalen, then the gift lines by
    // NR. Columns are joined with "|", a null reads "NULL", and a table without a row for the
    // taxpayer adds no entry, so expected lists can differ in length.
    QStringList written(int id)
    {
        QStringList rows = db.rows("SELECT ID, PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {id});
        rows += db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga "
                        "WHERE ID = ?",
                        {id});
        rows += db.rows("SELECT ID, PGA_GIFTEN, HOST_NOTITIE FROM P_Totalen WHERE ID = ?", {id});
        rows += db.rows("SELECT CAT, BEDRAG, AANGEVER FROM Pga_Giften WHERE ID = ? ORDER BY NR",
                        {id});
        return rows;
    }

    // Initialised while the fixture is constructed, before SetUp; the first use in the process
    // creates LibraryHost and thereby loads the library.
    TempDatabase &db = LibraryHost::instance().database();
};

class Roles
    : public GiftenLibrary
    , public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(Roles, CallReturnsTheRoleWritesTheTotalsAndRestoresTheHostWindow)
{
    const int id = addSummedTaxpayer();
    QWidget hostWindow;
    hostWindow.show();
    HostWindowWatcher watcher;
    // Installed after show(), so the window's first appearance is not noted and the list starts
    // with the hide made by the call.
    hostWindow.installEventFilter(&watcher);
    watcher.rect = new std::int32_t[4]{-40, 30, 0, -1};

    // The library gets the raw pointer, and the watcher frees that array when the host window
    // hides. The call must therefore have taken what it needs from the rectangle before hiding the
    // window.
    const std::int32_t result = LibraryHost::instance().call(GetParam(), id,
                                                             static_cast<std::uintptr_t>(
                                                                 hostWindow.winId()),
                                                             watcher.rect);

    EXPECT_EQ(result, GetParam());
    EXPECT_EQ(watcher.rect, nullptr); // freed while the call ran
    EXPECT_EQ(watcher.seen, QStringList({"hidden", "shown"}));
    EXPECT_TRUE(hostWindow.isVisible());
    EXPECT_EQ(LibraryHost::instance().messages(), QStringList());
    // Closing with the focus in the grid stores its current (last) line once more, under the
    // caller's role.
    EXPECT_EQ(written(id),
              QStringList({QString("%1|390").arg(id), "350|40|12.5", QString("%1|7|host").arg(id),
                           "1|100|1", "1|250|2", QString("2|40|%1").arg(GetParam())}));
    EXPECT_TRUE(totalsMatchLines(db, id));
}

INSTANTIATE_TEST_SUITE_P(Cases, Roles, ::testing::Values(1, 2, 5));

// Types into whatever has the focus, as a person at the keyboard does.
void type(const QString &keys)
{
    // The focus widget is looked up at each call because the keys before may have moved the focus
    // to another field or editor.
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

class Typing
    : public GiftenLibrary
    , public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(Typing, LinesAndShareTypedInTheWindowLandInTheReturn)
{
    const int id = db.addTaxpayer("Visser", "", "N");
    db.addTotals(id, 500.0);
    const std::int32_t rect[4] = {10, 20, 0, 0};
    const auto work = [](QWidget &window) {
        window.activateWindow();
        // A failed ASSERT leaves only this lambda, not the test: LibraryHost still closes the
        // window and the checks after the call still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        press(Qt::Key_Insert);
        type("1");
        press(Qt::Key_Return);
        type("rode kruis");
        press(Qt::Key_Return);
        type("12,5");          // the comma is swallowed: 125
        press(Qt::Key_Return); // stores the line and appends the next
        type("2");
        press(Qt::Key_Return);
        type("lijfrente");
        press(Qt::Key_Return);
        type("300");
        press(Qt::Key_PageDown); // stores the line, recalculates
        // Lets events queued by the page change be handled before the share is typed into whatever
        // then has the focus.
        QApplication::processEvents();
        // No Return follows, so it is the close that has to store the share.
        type("25");
    };

    EXPECT_EQ(LibraryHost::instance().call(GetParam(), id, 0, rect, work), GetParam());

    const QString role = QString::number(GetParam());
    EXPECT_EQ(db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften "
                      "WHERE ID = ? ORDER BY NR",
                      {id}),
              QStringList({"1|Rode kruis|125|" + role, "2|Lijfrente|300|" + role}));
    // Category 1 holds the 125 and category 2 the 300, which makes the 425 expected in B_Totalen.
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga "
                      "WHERE ID = ?",
                      {id}),
              QStringList{"125|300|25"});
    EXPECT_EQ(db.rows("SELECT AANDEELPARTNER, AANGEVER FROM Pga_GiftenAlg WHERE ID = ?", {id}),
              QStringList{"25|" + role});
    EXPECT_EQ(db.rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {id}), QStringList{"425"});
    EXPECT_EQ(LibraryHost::instance().messages(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}

INSTANTIATE_TEST_SUITE_P(Roles, Typing, ::testing::Values(1, 2));

TEST_F(GiftenLibrary, CallsInARowEachWorkOnTheirOwnTaxpayer)
{
    const int first = addSummedTaxpayer();
    const int second = db.addTaxpayer("Bakker", "", "N");
    db.addGift(second, "2", 1000.0);
    // NORM_GIFTEN starts as null and this taxpayer has no category 1 line; the sum is expected to
    // stay null, not become 0. Without a Pga_GiftenAlg row the share comes out as 0.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, NULL, 1000)", {second});
    const std::int32_t rect[4] = {0, 0, 0, 0};

    EXPECT_EQ(LibraryHost::instance().call(1, first, 0, rect), 1);
    EXPECT_EQ(LibraryHost::instance().call(2, second, 0, rect), 2);

    EXPECT_EQ(written(second),
              QStringList({QString("%1|1000").arg(second), "NULL|1000|0", "2|1000|2"}));
    // Read after the second call, so it also shows that this call left the first taxpayer's total
    // alone.
    EXPECT_EQ(db.rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {first}),
              QStringList{"390"});
    EXPECT_EQ(LibraryHost::instance().messages(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, first));
    EXPECT_TRUE(totalsMatchLines(db, second));
}

// Sums that agree with the lines are not recalculated by a call that touches no line; sums
// that do not are put right by the same call.
TEST_F(GiftenLibrary, OnlySumsThatDisagreeWithTheLinesAreRecalculated)
{
    const int agreeing = addSummedTaxpayer();
    const int disagreeing = addSummedTaxpayer();
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 100 WHERE ID = ?", {disagreeing});
    db.exec("CREATE TABLE SumUpdates (ID INTEGER)");
    // Created after the sum was spoiled, so that update is not logged. An UPDATE OF trigger fires
    // when a statement sets one of the named columns, even to the same value, so a needless
    // recalculation would show up too.
    db.exec("CREATE TRIGGER LogSumUpdates AFTER UPDATE OF NORM_GIFTEN, GIFTEN_PU ON Tot_Pga "
            "BEGIN INSERT INTO SumUpdates VALUES (NEW.ID); END");
    const std::int32_t rect[4] = {0, 0, 0, 0};
    const auto closeOnTheSharePage = [](QWidget &window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Leaves the grid before the close, because closing with the focus there would store the
        // current line again and the call would no longer be one that touches no line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    };

    for (const int id : {agreeing, disagreeing}) {
        EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect, closeOnTheSharePage), 1);
        EXPECT_EQ(LibraryHost::instance().messages(), QStringList());
        EXPECT_TRUE(totalsMatchLines(db, id));
    }

    // Two entries, both for the spoiled taxpayer: putting its sums right takes two logged updates,
    // while the agreeing one causes none.
    EXPECT_EQ(db.rows("SELECT ID FROM SumUpdates"),
              QStringList({QString::number(disagreeing), QString::number(disagreeing)}));
    // The trigger goes before the table it writes to, and both must go because later tests in this
    // process update Tot_Pga in the same database.
    db.exec("DROP TRIGGER LogSumUpdates");
    db.exec("DROP TABLE SumUpdates");
}

TEST_F(GiftenLibrary, UnknownTaxpayerIsReportedAndNothingIsWritten)
{
    addSummedTaxpayer();
    const QStringList before = db.rows("SELECT * FROM B_Totalen ORDER BY rowid")
                               + db.rows("SELECT * FROM Tot_Pga ORDER BY rowid");
    // Lies above the highest stored ID, so no taxpayer can have it; the one added first keeps
    // max(ID) from being null.
    const int unknown = db.scalar("SELECT max(ID) FROM Belplichtige").toInt() + 50;
    const std::int32_t rect[4] = {0, 0, 0, 0};

    EXPECT_EQ(LibraryHost::instance().call(2, unknown, 0, rect), 2);

    EXPECT_EQ(LibraryHost::instance().messages(), QStringList{"Kan record niet vinden"});
    EXPECT_EQ(db.rows("SELECT * FROM B_Totalen ORDER BY rowid")
                  + db.rows("SELECT * FROM Tot_Pga ORDER BY rowid"),
              before);
}

// Qt's print support, which only "Afdrukken..." uses, is not loaded with the library; the first
// print loads it and reaches it.
TEST_F(GiftenLibrary, LoadsQtsPrintSupportAtTheFirstPrintNotWithTheLibrary)
{
    const int id = addSummedTaxpayer();
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock"); // no printer: no print dialog
    const std::int32_t rect[4] = {0, 0, 0, 0};
    // Both flags start opposite to what is expected, so the test fails if the work never runs.
    bool loadedBefore = true;
    bool loadedAfter = false;

    EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect,
                                           [&](QWidget &window) {
                                               loadedBefore = printSupportLoaded();
                                               window.findChild<QAction *>("Afdrukken1")->trigger();
                                               // Read once trigger() has returned, after the box
                                               // shown during it was answered by LibraryHost's
                                               // timer.
                                               loadedAfter = printSupportLoaded();
                                               // The box took the activation: F12 closes
                                               // the active window only.
                                               window.activateWindow();
                                               EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                                           }),
              1);

    // Holds only if nothing earlier in this process left print support loaded, since the probe
    // looks at the whole process.
    EXPECT_FALSE(loadedBefore);
    EXPECT_TRUE(loadedAfter);
    EXPECT_EQ(LibraryHost::instance().messages(),
              QStringList{"Er is geen printer geïnstalleerd.\nMet \"Opslaan als PDF...\" slaat u "
                          "de giften op als PDF-bestand."});
    EXPECT_TRUE(totalsMatchLines(db, id));
}

// Loaded first with every symbol bound at once, as Python's ctypes loads it, before the
// fixture's host loads it again: the library loads, still without Qt's print support, and
// "Afdrukken..." reaches the print plugin.
struct BoundAtOnce
{
    // RTLD_NOW makes the load itself fail if a function the library refers to cannot be resolved,
    // where lazy binding would fail at the first use.
    void *handle = dlopen(GIFTEN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
};

// Bases are constructed in the order listed, so this dlopen runs before the db member of
// GiftenLibrary first asks for LibraryHost. With the bases swapped, the host's own load would come
// first.
class GiftenLibraryBoundAtOnce
    : public BoundAtOnce
    , public GiftenLibrary
{
};

TEST_F(GiftenLibraryBoundAtOnce, LoadsAndPrints)
{
    ASSERT_NE(handle, nullptr) << dlerror();
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    const int id = addSummedTaxpayer();
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock"); // no printer: no print dialog
    const std::int32_t rect[4] = {0, 0, 0, 0};
    bool loadedBefore = true;

    EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect,
                                           [&](QWidget &window) {
                                               loadedBefore = printSupportLoaded();
                                               window.findChild<QAction *>("Afdrukken1")->trigger();
                                               window.activateWindow();
                                               EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                                           }),
              1);

    EXPECT_FALSE(loadedBefore);
    // This text, and not "Afdrukken is niet mogelijk", shows that the plugin was loaded and got as
    // far as looking for a printer.
    EXPECT_EQ(LibraryHost::instance().messages(),
              QStringList{"Er is geen printer geïnstalleerd.\nMet \"Opslaan als PDF...\" slaat u "
                          "de giften op als PDF-bestand."});
    EXPECT_TRUE(totalsMatchLines(db, id));
}

} // namespace
