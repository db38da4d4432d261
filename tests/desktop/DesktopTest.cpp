#include "DesktopHost.h"
#include "DesktopScreen.h"
#include "TotalsInvariant.h"
#include "WindowSettingsFile.h"
#include "XInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int waitMs = 5000;

using WindowSettingsFile::dword;

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// The window manager frames the window once it is mapped; the module then keeps its size.
void waitForTheFrame(QMainWindow &window, QSize outer)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() == outer; }, waitMs))
        << "outer size " << window.frameGeometry().width() << "x"
        << window.frameGeometry().height();
}

QTableView &grid(QMainWindow &window)
{
    return *window.findChild<QTableView *>(QStringLiteral("DBGrid_Giften"));
}

QLineEdit *cellEditor(QMainWindow &window)
{
    return grid(window).viewport()->findChild<QLineEdit *>();
}

// As wide as its text, and not covered by a value beside it.
void expectWhole(const QLabel &label)
{
    const std::string name = label.objectName().toStdString();
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text())) << name;
    for (const QLineEdit *value : label.parentWidget()->findChildren<QLineEdit *>())
        EXPECT_FALSE(value->geometry().intersects(label.geometry()))
            << name << " under " << value->objectName().toStdString();
}

class Desktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.isLoaded()) << host.loadError().toStdString();
        host.storeWindowSettings({});
    }

    int taxpayerWithLines()
    {
        const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
        for (const char *gift : {"Rode Kruis", "Kerk", "Voedselbank"})
            db.addGift(id, "1", 10.0, gift);
        db.addTotals(id);
        return id;
    }

    QStringList storedLines(int id)
    {
        return db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften WHERE ID = ? "
                       "ORDER BY NR",
                       {id});
    }

    QStringList descriptions(int id)
    {
        return db.rows("SELECT OMSCHRIJVING FROM Pga_Giften WHERE ID = ? ORDER BY NR", {id});
    }

    // The cursor on the first line, in a column (the description unless told), with text
    // typed into the cell.
    static void typeIntoTheFirstLine(QMainWindow &window, const QString &text, int column = 1)
    {
        QTableView &lines = grid(window);
        XInput::key(QStringLiteral("ctrl+Home"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines.currentIndex().row() == 0; }, waitMs));
        for (int i = 0; i < column; ++i)
            XInput::key(QStringLiteral("Right"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return lines.currentIndex().column() == column; }, waitMs));
        XInput::type(text);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cellEditor(window) && cellEditor(window)->text() == text; },
                            waitMs));
    }

    // A key that asks is done with once its last box was answered, the window is active again
    // and no box follows: one asked on the way up to the window comes at once, a report
    // waits for the event loop.
    static void waitUntilAnswered(QMainWindow &window, const DesktopHost &host)
    {
        const auto settled = [&] {
            return !host.boxes().isEmpty() && QApplication::activeModalWidget() == &window
                   && window.isActiveWindow();
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, waitMs));
        QTest::qWait(300);
        ASSERT_TRUE(QTest::qWaitFor(settled, waitMs));
    }

    DesktopHost &host = DesktopHost::instance();
    TempDatabase &db = host.database();
};

} // namespace

TEST_F(Desktop, TheScreenHasTheSizeOfTheRun)
{
    EXPECT_EQ(screenRect().size(), DesktopScreen::expected());
}

TEST_F(Desktop, TheDefaultWindowCoversTheScreenFromTheHostCorner)
{
    const int id = taxpayerWithLines();
    host.call(id, {0, 0}, [](QMainWindow &window) {
        waitForTheFrame(window, screenRect().size());
        EXPECT_EQ(window.frameGeometry(), screenRect());
        DesktopScreen::shot(QStringLiteral("default"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}

TEST_F(Desktop, AStoredWidthOf1024IsTheOuterWidthWithTabs337)
{
    host.storeWindowSettings({dword("Width", 1024), dword("Height", 700)});
    const int id = taxpayerWithLines();
    host.call(id, {0, 0}, [](QMainWindow &window) {
        waitForTheFrame(window, {1024, 700});
        const auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        EXPECT_EQ(pages->tabBar()->tabRect(0).width(), 337);
        DesktopScreen::shot(QStringLiteral("width1024"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}

namespace {

// Each page shown in turn with Page Down: its status bar along its bottom edge over its
// full width and in sight, the panel reaching down to it, every label whole.
void expectEveryPageLaidOut(QMainWindow &window, const QString &shotPrefix)
{
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    const std::pair<const char *, const char *> parts[] = {{"StatusBar_Giften", "Memo_Giften"},
                                                           {"StatusBar_Aandeel", "Panel_Aandeel"},
                                                           {"StatusBar_Overzicht",
                                                            "Panel_Overzicht"}};
    for (int index = 0; index < 3; ++index) {
        const auto [barName, panelName] = parts[index];
        SCOPED_TRACE(barName);
        if (index > 0)
            XInput::key(QStringLiteral("Next"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == index; }, waitMs));
        const QWidget *page = pages->currentWidget();
        const auto *bar = page->findChild<QWidget *>(QLatin1String(barName));
        const auto *panel = page->findChild<QWidget *>(QLatin1String(panelName));
        ASSERT_TRUE(bar && panel);
        EXPECT_EQ(bar->geometry(),
                  QRect(0, page->height() - bar->height(), page->width(), bar->height()));
        EXPECT_TRUE(screenRect().contains(QRect(bar->mapToGlobal(QPoint()), bar->size())));
        EXPECT_GE(panel->geometry().bottom() + 1, bar->y()) << panelName;
        EXPECT_LT(panel->geometry().bottom(), bar->y() + 3) << panelName;
        for (const QLabel *label : page->findChildren<QLabel *>())
            expectWhole(*label);
        DesktopScreen::shot(QStringLiteral("%1%2").arg(shotPrefix).arg(index));
    }
}

} // namespace

TEST_F(Desktop, EveryPageIsLaidOutForTheWindowWithItsLabelsWhole)
{
    const int id = taxpayerWithLines();
    host.call(id, {0, 0}, [](QMainWindow &window) {
        waitForTheFrame(window, screenRect().size());
        expectEveryPageLaidOut(window, QStringLiteral("page"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}

// The window made smaller while it shows its first page: the other pages, first shown
// after that, are laid out for the new size.
TEST_F(Desktop, PagesFirstShownAfterAResizeAreLaidOutForTheNewSize)
{
    host.storeWindowSettings({dword("Width", 1000), dword("Height", 700)});
    const int id = taxpayerWithLines();
    host.call(id, {0, 0}, [](QMainWindow &window) {
        waitForTheFrame(window, {1000, 700});
        const QSize frame = window.frameGeometry().size() - window.size();
        window.setFixedSize(QSize(800, 560) - frame);
        waitForTheFrame(window, {800, 560});
        expectEveryPageLaidOut(window, QStringLiteral("resized-page"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}

// After Cancel the window is active again: the cursor stays on its line, the line being
// edited is not stored, and the Delete key went on to the cell editor.
TEST_F(Desktop, DeleteThenCancelInACellLeavesTheCursorAndStoresNothing)
{
    const int id = taxpayerWithLines();
    const QStringList before = storedLines(id);
    host.answerNextBox(QStringLiteral("Escape"));
    host.call(id, {0, 0}, [&](QMainWindow &window) {
        typeIntoTheFirstLine(window, QStringLiteral("Xy"));
        XInput::key(QStringLiteral("Home"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cellEditor(window)->cursorPosition() == 0; }, waitMs));

        XInput::key(QStringLiteral("Delete"));

        EXPECT_TRUE(QTest::qWaitFor([&] { return cellEditor(window)->text() == QLatin1String("y"); },
                                    waitMs));
        EXPECT_EQ(host.boxes(), QStringList{"Regel verwijderen ?"});
        EXPECT_EQ(grid(window).currentIndex().row(), 0);
        EXPECT_EQ(storedLines(id), before);
        XInput::key(QStringLiteral("Escape Escape")); // undone: the close stores nothing
    });
    EXPECT_EQ(host.boxes(), QStringList{"Regel verwijderen ?"});
    EXPECT_EQ(storedLines(id), before);
    EXPECT_TRUE(totalsMatchLines(db, id));
}

struct DeleteCase
{
    const char *name;
    bool withLines;
    const char *keys;
    const char *answer;
    QStringList left;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteInBrowseMode
    : public Desktop
    , public ::testing::WithParamInterface<DeleteCase>
{
};

// The grid ignores a plain Delete and the key travels up to the window after the box has
// closed: it still asks once. The grid's own Ctrl+Delete asks nothing of its own.
TEST_P(DeleteInBrowseMode, AsksOnceAndDeletesAtMostTheCurrentLine)
{
    const DeleteCase &c = GetParam();
    const int id = c.withLines ? taxpayerWithLines() : db.addTaxpayer("Smit", "", "N");
    if (!c.withLines)
        db.addTotals(id);
    // A second box, which must not come, gets the same answer.
    host.answerNextBox(QLatin1String(c.answer));
    host.answerNextBox(QLatin1String(c.answer));
    host.shootBoxesAs(QStringLiteral("delete-%1").arg(QLatin1String(c.name)));
    host.call(id, {0, 0}, [&](QMainWindow &window) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid(window); }, waitMs));
        ASSERT_EQ(cellEditor(window), nullptr);

        XInput::key(QLatin1String(c.keys));
        waitUntilAnswered(window, host);

        EXPECT_EQ(host.boxes(), QStringList{"Regel verwijderen ?"});
        EXPECT_EQ(descriptions(id), c.left);
    });
    EXPECT_EQ(host.boxes(), QStringList{"Regel verwijderen ?"});
    EXPECT_EQ(descriptions(id), c.left);
    EXPECT_TRUE(totalsMatchLines(db, id));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteInBrowseMode,
    ::testing::Values(
        DeleteCase{"OkWithLines", true, "Delete", "Return", {"Rode Kruis", "Kerk"}},
        DeleteCase{"CancelWithLines", true, "Delete", "Escape", {"Rode Kruis", "Kerk", "Voedselbank"}},
        DeleteCase{"OkWithoutLines", false, "Delete", "Return", {}},
        DeleteCase{"CancelWithoutLines", false, "Delete", "Escape", {}},
        DeleteCase{"CtrlDeleteOk", true, "ctrl+Delete", "Return", {"Rode Kruis", "Kerk"}}),
    [](const auto &c) { return std::string(c.param.name); });

// The window's Page Down stores the amount before the page changes and is refused: the key
// ends there, the page stays and the editor keeps the amount, on its line.
TEST_F(Desktop, PageDownFromAnEditorWithTooLargeAnAmountSaysSoOnce)
{
    const int id = taxpayerWithLines();
    const QStringList before = storedLines(id);
    host.call(id, {0, 0}, [&](QMainWindow &window) {
        typeIntoTheFirstLine(window, QStringLiteral("200000000"), 2);

        XInput::key(QStringLiteral("Next"));
        waitUntilAnswered(window, host);

        EXPECT_EQ(host.boxes(), QStringList{"U kunt maximaal € 100.000.000 ingeven."});
        EXPECT_EQ(storedLines(id), before);
        EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        EXPECT_EQ(grid(window).currentIndex().row(), 0);
        EXPECT_EQ(QApplication::focusWidget(), cellEditor(window));
        EXPECT_EQ(cellEditor(window)->text(), QStringLiteral("200000000"));
        XInput::key(QStringLiteral("Escape Escape"));
    });
    EXPECT_EQ(host.boxes(), QStringList{"U kunt maximaal € 100.000.000 ingeven."});
    EXPECT_EQ(storedLines(id), before);
    EXPECT_TRUE(totalsMatchLines(db, id));
}

TEST_F(Desktop, SwitchingToAnotherProgramAndBackLeavesTheCursorAndTheEdit)
{
    const int id = taxpayerWithLines();
    const QStringList before = storedLines(id);
    host.call(id, {0, 0}, [&](QMainWindow &window) {
        typeIntoTheFirstLine(window, QStringLiteral("Zoo"));
        {
            OtherProgramWindow other;
            XInput::activate(other.id());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActiveWindow(); }, waitMs));
            DesktopScreen::shot(QStringLiteral("other-program"));
            XInput::activate(window.winId());
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, waitMs));
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == cellEditor(window); },
                            waitMs));
        EXPECT_EQ(grid(window).currentIndex().row(), 0);
        EXPECT_EQ(cellEditor(window)->text(), QStringLiteral("Zoo"));
        EXPECT_EQ(storedLines(id), before);
        XInput::key(QStringLiteral("Escape Escape"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_EQ(storedLines(id), before);
    EXPECT_TRUE(totalsMatchLines(db, id));
}

// Real keys stop at the field's width in the grid and change nothing in the periodic gifts'
// total on the overview, which keeps the focus; the host reads the total of the lines.
TEST_F(Desktop, TypingStopsAtTheWidthsAndTheTotalsTakeNoKeys)
{
    const int id = db.addTaxpayer("Visser", "", "N");
    db.addTotals(id);
    const QString description = QStringLiteral("kerk ").repeated(16);
    host.call(id, {0, 0}, [&](QMainWindow &window) {
        XInput::key(QStringLiteral("Insert"));
        XInput::type(QStringLiteral("21"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cellEditor(window) && cellEditor(window)->text() == "2"; },
                            waitMs));
        XInput::key(QStringLiteral("Return"));
        XInput::type(description);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cellEditor(window)->text().size() == 70; }, waitMs));
        XInput::key(QStringLiteral("Return"));
        XInput::type(QStringLiteral("70"));
        XInput::key(QStringLiteral("Return"));

        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        XInput::key(QStringLiteral("Prior"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == 2; }, waitMs));
        auto *sum = window.findChild<QLineEdit *>(QStringLiteral("DBLineEdit1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sum->text() == "70"; }, waitMs));
        XInput::doubleClick(window.winId(), sum->mapTo(&window, sum->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sum->hasFocus(); }, waitMs));
        XInput::key(QStringLiteral("End BackSpace"));
        XInput::type(QStringLiteral("5000"));
        QTest::qWait(200);
        EXPECT_EQ(sum->text(), "70");
        DesktopScreen::shot(QStringLiteral("overview-typed"));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_EQ(storedLines(id),
              QStringList{"2|Kerk " + QStringLiteral("kerk ").repeated(13) + "|70"});
    EXPECT_TRUE(totalsMatchLines(db, id));
}

// What `make run` shows: the stand-alone host's window, and from it the gifts window of its
// first taxpayer, which has the host window's corner and the screen's size.
TEST(StandAloneHost, ItsGiftsWindowFitsTheScreen)
{
    QTemporaryDir home;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("ZYL_HKCU", home.filePath("HKCU.reg"));
    env.remove("ZYL_ALIASES");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(GIFTEN_HOST));

    const unsigned long hostWindow = XInput::findWindow(QStringLiteral("Aangifte (host)"));
    ASSERT_NE(hostWindow, 0UL) << host.readAllStandardOutput().toStdString();
    XInput::activate(hostWindow);
    XInput::doubleClick(hostWindow, {100, 45}); // the first taxpayer of the list
    const unsigned long gifts = XInput::findWindow(QStringLiteral("Giften"));
    ASSERT_NE(gifts, 0UL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return XInput::frameGeometry(gifts) == screenRect(); }, waitMs))
        << "gifts window " << XInput::frameGeometry(gifts).x() << ","
        << XInput::frameGeometry(gifts).y() << " " << XInput::frameGeometry(gifts).width() << "x"
        << XInput::frameGeometry(gifts).height();
    DesktopScreen::shot(QStringLiteral("make-run"));

    XInput::key(QStringLiteral("F12"));
    host.terminate();
    if (!host.waitForFinished(10000))
        host.kill();
    host.waitForFinished();
}
