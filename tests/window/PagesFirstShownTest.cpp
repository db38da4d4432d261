/*
 * Compares windows whose share and overview pages are built late with windows that had them early,
 * by describing controls as text, reading the totals shown and reading stored rows back. The base
 * fixture fills the database but opens nothing, so a test can add or replace data first. A test
 * then opens a window, acts on it by mouse or keys, and closes it; where it needs a second window,
 * the first is destroyed and the gift tables are closed before that one opens. The tests also end
 * by checking that no dialog appeared and that the totals still match the gift lines.
 */
#include "TotalsInvariant.h"
#include "WindowFixture.h"

#include "controls/AdvStatusBar.h"
#include "controls/SumLineDBEdit.h"
#include "platform/db/Table.h"
#include "platform/ui/GTDBForm.h"
#include "window/PageControl.h"
#include "window/ThresholdBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>
#include <functional>

// The share and overview pages are built the first time each is about to be shown. Built
// then, by whatever way the page is reached, they must be what they would have been had
// they been there from the window's start.

namespace {

// Larger than the default window and not in its proportions, so that every place, size
// and font is scaled.
const QSize ScaledOuter(1000, 700);

// Turns a control into one line of text, so that two windows can be compared with plain string
// lists and a mismatch shows which property differs. Position is relative to the parent. The font
// is recorded both as requested (key) and as resolved in pixels, because scaling has to reach
// both.
QString describe(const QWidget &w)
{
    QStringList
        parts{w.objectName(),
              QLatin1String(w.metaObject()->className()),
              QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height()),
              w.isVisible() ? "shown" : "hidden",
              w.isEnabled() ? "enabled" : "disabled",
              w.font().key(),
              QString::number(QFontInfo(w.font()).pixelSize()),
              w.palette().color(QPalette::Window).name(),
              w.palette().color(QPalette::Base).name(),
              w.palette().color(QPalette::Text).name(),
              w.accessibleName(),
              w.accessibleDescription()};
    if (const auto *edit = qobject_cast<const QLineEdit *>(&w))
        parts << edit->text() << (edit->isReadOnly() ? "read-only" : "editable");
    // The casts are separate ifs and not a chain: a TDBLineEdit is a QLineEdit as well, and adds
    // its line colour after the text and read-only state.
    if (const auto *sum = qobject_cast<const TDBLineEdit *>(&w))
        parts << sum->LineColor().name();
    if (const auto *label = qobject_cast<const QLabel *>(&w))
        parts << label->text();
    if (const auto *rich = qobject_cast<const QTextEdit *>(&w))
        parts << rich->toPlainText();
    if (const auto *bar = qobject_cast<const ThresholdBar *>(&w))
        parts << bar->summary();
    if (const auto *bar = qobject_cast<const TAdvStatusBar *>(&w))
        for (int panel = 0; panel < bar->panelCount(); ++panel)
            parts << QStringLiteral("%1:%2:%3")
                         .arg(bar->panelWidth(panel))
                         .arg(bar->panelText(panel), bar->panelDescription(panel));
    return parts.join(QLatin1Char('|'));
}

// Every control of a page as it is, and the order the Tab key takes through them.
QStringList pageAsShown(TFrm_Hoofd &window, int index)
{
    QWidget *sheet = window.PageControl1->widget(index);
    QStringList shown{describe(*sheet)};
    // Unnamed children and those named qt_, which Qt makes for its own use, are left out; what
    // remains is the page's own named controls.
    for (const QWidget *w : sheet->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            shown << describe(*w);
    QStringList tabOrder;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // window. It also holds controls that Tab skips, hence the test of the focus policy.
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (sheet->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            tabOrder << w->objectName();
    shown << QStringLiteral("tab order: ") + tabOrder.join(QLatin1Char(' '));
    return shown;
}

// A way to reach a page: show performs it, and page is the index it must end on. It must work on a
// freshly opened window as well as on one whose pages have all been shown.
struct ShowCase
{
    std::string name;
    int page;
    std::function<void(TFrm_Hoofd &)> show;
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would show
// the raw bytes of the struct.
void PrintTo(const ShowCase &c, std::ostream *os)
{
    *os << c.name;
}

// Handles the queued events after the key, so that work posted by a page change is done before the
// next key or check.
void key(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(to, key, modifiers);
    QCoreApplication::processEvents();
}

void clickTab(TFrm_Hoofd &window, int index)
{
    QTabBar *tabs = window.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QCoreApplication::processEvents();
}

class PagesFirstShownTest : public WindowFixture
{
protected:
    // Runs before any window is open. Two lines of category 1, one of category 2 and a share of 40
    // give both late pages something to show.
    PagesFirstShownTest()
    {
        db.exec("UPDATE Tot_Pga SET DR_GIFTEN = 100 WHERE ID = ?", {taxpayer});
        for (const char *cat : {"1", "1", "2"})
            db.addGift(taxpayer, cat, 123.45, QStringLiteral("Kerk"));
        db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
                {taxpayer});
    }

    // Scales the window before the share and overview pages have been shown, so that they are
    // later built in a window that already has its new size.
    void openScaled()
    {
        openWindow();
        window->GTDBForm1->resizeForm(ScaledOuter);
        QCoreApplication::processEvents();
    }

    // The window has to be destroyed before the tables are closed, as its controls show their
    // data. The ASSERT leaves only this function, not the calling test: after a failure the window
    // stays and the test goes on.
    void close()
    {
        window->close();
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->isVisible());
        window.reset();
        // The next window opens them as the first did.
        module.CloseGiftTables();
        module.Tbl_Pga_GiftenAlg->close();
    }
};

class FirstShowTest
    : public PagesFirstShownTest
    , public ::testing::WithParamInterface<ShowCase>
{
};

} // namespace

// The window that built the page on this way is compared with one whose pages were all
// shown at once after the open, at their first size, and then scaled with the window.
TEST_P(FirstShowTest, BuildsThePageAsIfItHadBeenThereFromTheStart)
{
    const ShowCase &c = GetParam();
    openWindow();
    // The reference window: the pages are built at the first size and then scaled together with
    // the rest. The second window below takes the two steps the other way round.
    showEveryPage();
    window->GTDBForm1->resizeForm(ScaledOuter);
    QCoreApplication::processEvents();
    // The reference takes the same way to the page although it is already built, so that focus and
    // current tab are comparable too.
    c.show(*window);
    ASSERT_EQ(pageIndex(), c.page);
    // Kept as text because close() destroys the window, and with it the controls described.
    const QStringList early = pageAsShown(*window, c.page);
    const QString earlyFocus = focused() ? focused()->objectName() : QString();
    close();

    openScaled();
    c.show(*window);
    ASSERT_EQ(pageIndex(), c.page);
    EXPECT_EQ(pageAsShown(*window, c.page), early);
    EXPECT_EQ(focused() ? focused()->objectName() : QString(), earlyFocus);

    close();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// The window starts on page 0 and the pages form a ring, so one step back from there, by Page Up
// or Ctrl+Shift+Tab, reaches page 2 without passing the share. OverviewThroughTheShare goes 0, 1,
// 2 and so builds both pages in turn.
INSTANTIATE_TEST_SUITE_P(
    Window, FirstShowTest,
    ::testing::Values(
        ShowCase{"ShareByItsTab", 1, [](TFrm_Hoofd &w) { clickTab(w, 1); }},
        ShowCase{"OverviewByItsTab", 2, [](TFrm_Hoofd &w) { clickTab(w, 2); }},
        ShowCase{"ShareByCtrlTab", 1,
                 [](TFrm_Hoofd &) {
                     key(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                 }},
        ShowCase{"OverviewByCtrlShiftTab", 2,
                 [](TFrm_Hoofd &) {
                     // Qt reports Tab with Shift held as Key_Backtab, so that is the key to send
                     // here.
                     key(QApplication::focusWidget(), Qt::Key_Backtab,
                         Qt::ControlModifier | Qt::ShiftModifier);
                 }},
        ShowCase{"ShareByPageDown", 1,
                 [](TFrm_Hoofd &) { key(QApplication::focusWidget(), Qt::Key_PageDown); }},
        ShowCase{"OverviewByPageUp", 2,
                 [](TFrm_Hoofd &) { key(QApplication::focusWidget(), Qt::Key_PageUp); }},
        ShowCase{"OverviewThroughTheShare", 2,
                 [](TFrm_Hoofd &) {
                     key(QApplication::focusWidget(), Qt::Key_PageDown);
                     key(QApplication::focusWidget(), Qt::Key_PageDown);
                 }},
        ShowCase{"ShareByTheArrowOnTheTabs", 1,
                 [](TFrm_Hoofd &w) {
                     // Page 0 is already current; the click makes the tab bar the place the user
                     // is working in, and the single Right then goes from tab 0 to tab 1.
                     clickTab(w, 0);
                     key(w.PageControl1->tabBar(), Qt::Key_Right);
                 }}),
    [](const auto &param) { return param.param.name; });

namespace {

// change runs in the open window before the overview is first shown and must leave the first page
// current, because the test's own Page Up has to lead from there to the overview.
struct LaterCase
{
    std::string name;
    const char *partner; // the taxpayer's fiscal partner: J or N
    std::function<void()> change;
    QStringList totals; // DBEdit1, DBLineEdit1, DBEdit5, DBEdit6, DBEdit7
    bool partsShown;
};

class ChangeBeforeFirstShowTest
    : public PagesFirstShownTest
    , public ::testing::WithParamInterface<LaterCase>
{
};

} // namespace

// What changed while the overview did not exist yet is on it when it is first shown: the
// totals, the partners' parts (shown only with a fiscal partner) and the threshold bar.
TEST_P(ChangeBeforeFirstShowTest, TheOverviewShowsTheTotalsAsTheyAreThen)
{
    const LaterCase &c = GetParam();
    // Replaces the fixture's taxpayer by a new one, so the three lines added in the constructor do
    // not count in the totals expected here. The std::string makes the comparison one of text and
    // not of pointers.
    taxpayer = db.addTaxpayer("Smit", c.partner == std::string("J") ? "Bakker" : "", c.partner);
    db.addTotals(taxpayer);
    db.exec("UPDATE Tot_Pga SET DR_GIFTEN = 100 WHERE ID = ?", {taxpayer});
    db.addGift(taxpayer, "1", 50.0, QStringLiteral("Kerk"));
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
            {taxpayer});
    openScaled();
    c.change();
    // From the first page this wraps round to the overview, which is built at this moment, after
    // the change.
    press(Qt::Key_PageUp);
    ASSERT_EQ(pageIndex(), 2);

    QStringList totals;
    for (const char *name : {"DBEdit1", "DBLineEdit1", "DBEdit5", "DBEdit6", "DBEdit7"})
        totals << find<QLineEdit>(name)->text();
    EXPECT_EQ(totals, c.totals);
    for (const char *name : {"Label7", "DBEdit6", "Label8", "DBEdit7"})
        EXPECT_EQ(find<QWidget>(name)->isVisible(), c.partsShown) << name;
    // The first total is that of the normal gifts, and the bar's summary must open with the same
    // amount.
    EXPECT_TRUE(find<ThresholdBar>("PaintBox_Drempel")
                    ->summary()
                    .startsWith(QStringLiteral("Normale giften € ") + c.totals[0] + ", waarvan € "));

    close();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// With a share of 40, the total of 50 splits into 20 for the partner and 30 for the taxpayer. A
// typed line of 70 makes the total 120, split into 48 and 72. A share of 25 gives 12.5 and 37.5;
// both are shown rounded up, as 13 and 38, so the parts on screen add up to 51.
INSTANTIATE_TEST_SUITE_P(
    Window, ChangeBeforeFirstShowTest,
    ::testing::Values(
        LaterCase{"NothingChanged", "J", [] {}, {"50", "0", "50", "30", "20"}, true},
        LaterCase{"NoFiscalPartner", "N", [] {}, {"50", "0", "50", "30", "20"}, false},
        LaterCase{"ALineTyped",
                  "J",
                  [] {
                      // A new line of category 2 with description K and amount 70. No Return
                      // follows the amount, so the Page Up that shows the overview has to bring
                      // the unfinished entry into the totals.
                      for (int k : {Qt::Key_Insert, Qt::Key_2, Qt::Key_Return, Qt::Key_K,
                                    Qt::Key_Return, Qt::Key_7, Qt::Key_0})
                          key(QApplication::focusWidget(), Qt::Key(k));
                  },
                  {"50", "70", "120", "72", "48"},
                  true},
        LaterCase{"TheShareTyped",
                  "J",
                  [] {
                      key(QApplication::focusWidget(), Qt::Key_PageDown);
                      // The share stands at 40; the two Backspaces empty it before 25 is typed.
                      for (int k : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_2, Qt::Key_5})
                          key(QApplication::focusWidget(), Qt::Key(k));
                      // Back to the first page, where the test's own Page Up expects to start.
                      key(QApplication::focusWidget(), Qt::Key_PageUp);
                  },
                  {"50", "0", "50", "38", "13"},
                  true}),
    [](const auto &param) { return param.param.name; });

namespace {

struct CloseCase
{
    std::string name;
    bool shareRow; // the taxpayer has a share row
    bool typeALine;
};

class CloseWithoutThePagesTest
    : public PagesFirstShownTest
    , public ::testing::WithParamInterface<CloseCase>
{
protected:
    // Opens the window for a new taxpayer, shows every page first or none, and closes with
    // F12; what is stored for him then.
    QStringList storedAfterACall(bool everyPageShown)
    {
        const CloseCase &c = GetParam();
        // Each call gets its own taxpayer, so the second does not start from rows the first has
        // stored. The queries below leave the ID out of their columns, which keeps the two results
        // comparable.
        taxpayer = db.addTaxpayer("Smit", "Bakker", "J");
        db.addTotals(taxpayer);
        db.addGift(taxpayer, "1", 50.0, QStringLiteral("Kerk"));
        if (c.shareRow)
            db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
                    {taxpayer});
        openWindow();
        if (everyPageShown)
            showEveryPage();
        // The amount is left without a Return, so closing with F12 must also store the entry still
        // being typed.
        if (c.typeALine)
            for (int k : {Qt::Key_Insert, Qt::Key_2, Qt::Key_Return, Qt::Key_K, Qt::Key_Return,
                          Qt::Key_7, Qt::Key_0})
                press(k);
        press(Qt::Key_F12);
        // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(totalsMatchLines(db, taxpayer));
        window.reset();
        module.CloseGiftTables();
        module.Tbl_Pga_GiftenAlg->close();
        const QVariantList id{taxpayer};
        // The lists are joined in a fixed order: lines, share, category totals, grand total. A
        // share row created in just one of the two calls makes the lists differ, which matters for
        // the case that starts without one.
        return db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften WHERE ID = ? "
                       "ORDER BY NR",
                       id)
               + db.rows("SELECT AANDEELPARTNER, AANGEVER FROM Pga_GiftenAlg WHERE ID = ?", id)
               + db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", id)
               + db.rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", id);
    }
};

} // namespace

// A call that never showed the share and overview pages stores what it stored when they
// were there all along.
TEST_P(CloseWithoutThePagesTest, StoresWhatACallWithEveryPageStores)
{
    // The run with the pages shown supplies the expected rows, so no stored amounts are written
    // out here.
    const QStringList withEveryPage = storedAfterACall(true);
    const QStringList withoutThem = storedAfterACall(false);
    EXPECT_EQ(withoutThem, withEveryPage);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// NoShareRow types a line too, so something is changed and stored while the taxpayer has no share
// row to begin with.
INSTANTIATE_TEST_SUITE_P(Window, CloseWithoutThePagesTest,
                         ::testing::Values(CloseCase{"NothingTyped", true, false},
                                           CloseCase{"ALineTyped", true, true},
                                           CloseCase{"NoShareRow", false, true}),
                         [](const auto &param) { return param.param.name; });
