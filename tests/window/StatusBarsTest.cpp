/*
 * Checks what the window's three status bars show: a table's state in panel 0, the declarant in
 * panels 1 and 2 and, on two of them, a progress bar in panel 3. Table states, the host's role,
 * the totals and the outer width are changed once the window is open, and the bars are then read
 * back as texts, painted pixels, geometry or signals. Tests that look a bar up by name open the
 * window and show its pages first, and gift lines are added to the database before that.
 */
#include "WindowFixture.h"

#include "../controls/Pictures.h"
#include "controls/AdvStatusBar.h"
#include "controls/OpaqueText.h"
#include "data/HostCallContext.h"
#include "platform/db/Table.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <QSignalSpy>
#include <functional>

using StatusBarsTest = WindowFixture;

namespace {

const QString black = QStringLiteral("#000000");

struct StateCase
{
    std::string name;
    std::function<void(TDataModule1 &)> action;
    // "-" here means the action left the text alone: it is the mark the test puts in the panel
    // beforehand.
    QString gifts; // panel 0 of StatusBar_Giften afterwards
    QString share; // panel 0 of StatusBar_Aandeel afterwards
};

class PageStateTextTest
    : public WindowFixture
    , public ::testing::WithParamInterface<StateCase>
{
};

} // namespace

// The gifts bar follows the gift lines (also when the totals change state), the share bar
// the share table; the overview bar's panel 0 stays empty. The gifts bar is first marked so
// that a change of its text shows.
TEST_P(PageStateTextTest, ShowsTheStateOfThePagesTable)
{
    const StateCase &c = GetParam();
    db.addGift(taxpayer, "1", 10.0);
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')",
            {taxpayer});
    openWindow();
    showEveryPage();
    auto *gifts = find<TAdvStatusBar>("StatusBar_Giften");
    auto *share = find<TAdvStatusBar>("StatusBar_Aandeel");
    // Both bars must start from the browse text, or a later "Bladeren" or "Wijzigen" would prove
    // nothing about the action.
    ASSERT_EQ(gifts->panelText(0), "Bladeren");
    ASSERT_EQ(share->panelText(0), "Bladeren");
    gifts->setPanelText(0, "-");

    c.action(module);

    EXPECT_EQ(gifts->panelText(0), c.gifts);
    EXPECT_EQ(share->panelText(0), c.share);
    EXPECT_EQ(find<TAdvStatusBar>("StatusBar_Overzicht")->panelText(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Window, PageStateTextTest,
    ::testing::Values(StateCase{"GiftsInsert", [](TDataModule1 &m) { m.Tbl_Pga_Giften->append(); },
                                "Invoegen", "Bladeren"},
                      StateCase{"GiftsEdit", [](TDataModule1 &m) { m.Tbl_Pga_Giften->edit(); },
                                "Wijzigen", "Bladeren"},
                      StateCase{"GiftsEditCancelled",
                                [](TDataModule1 &m) {
                                    // Ends in the state it began in, so only the lost "-" mark
                                    // shows that the text was written again.
                                    m.Tbl_Pga_Giften->edit();
                                    m.Tbl_Pga_Giften->cancel();
                                },
                                "Bladeren", "Bladeren"},
                      StateCase{"GiftsSetKey", [](TDataModule1 &m) { m.Tbl_Pga_Giften->setKey(); },
                                "Niet Actief", "Bladeren"},
                      StateCase{"GiftsClosed", [](TDataModule1 &m) { m.Tbl_Pga_Giften->close(); },
                                "Niet Actief", "Bladeren"},
                      StateCase{"ShareEdit", [](TDataModule1 &m) { m.Tbl_Pga_GiftenAlg->edit(); },
                                "-", "Wijzigen"},
                      StateCase{"TotalsEditShowsTheGiftLines",
                                [](TDataModule1 &m) { m.Tbl_Totalen->edit(); }, "Bladeren",
                                "Bladeren"}),
    [](const auto &param) { return param.param.name; });

namespace {

struct PersonCase
{
    std::string name;
    AangeverRole role;
    // Either empty or a blank followed by at least one letter, since expectWritten reads the
    // character at index 1.
    QString namePanel;
    QString rolePanel;
};

class PersonPanelsTest
    : public WindowFixture
    , public ::testing::WithParamInterface<PersonCase>
{
};

// Where the black text of a panel lies, checked against the opaque text written at the
// panel's top-left corner.
void expectWritten(const QImage &image, const TAdvStatusBar &bar, int panel, const QString &text)
{
    const QRect panelRect = bar.panelRect(panel);
    const QRect written = Pictures::extent(image, panelRect, black);
    if (text.isEmpty()) {
        EXPECT_TRUE(written.isEmpty()) << "panel " << panel;
        return;
    }
    // Clipped to the panel, so a text wider than its panel is only expected up to the panel's
    // edge.
    const QRect cell = OpaqueText::cell(bar.font(), panelRect.topLeft(), text).intersected(panelRect);
    const QFontMetrics metrics(bar.font());
    // A failed ASSERT returns from this helper only; the caller still goes on to its next panel
    // and bar.
    ASSERT_FALSE(written.isEmpty()) << "panel " << panel;
    EXPECT_TRUE(cell.contains(written)) << "panel " << panel;
    // The blank comes first; a letter may reach a little to the left of its own start.
    EXPECT_GE(written.left(), cell.left() + metrics.horizontalAdvance(' ')
                                  + std::min(0, metrics.leftBearing(text.at(1))));
    // The ink may stop short of the cell's right edge by at most the last letter's advance, so a
    // text cut off by more than that fails.
    EXPECT_GE(written.right(), cell.right() - metrics.horizontalAdvance(text.back()));
}

} // namespace

TEST_P(PersonPanelsTest, WritesTheDeclarantsNameAndRoleOnEveryBar)
{
    const PersonCase &c = GetParam();
    openWindow();
    showEveryPage();
    // Set after the window has opened, so the panels have to pick up the role by the time the bar
    // is grabbed.
    HostCallContext::current().Role = c.role;
    for (const char *name : {"StatusBar_Giften", "StatusBar_Aandeel", "StatusBar_Overzicht"}) {
        SCOPED_TRACE(name);
        auto *bar = find<TAdvStatusBar>(name);
        const QImage image = Pictures::grab(*bar);
        expectWritten(image, *bar, 1, c.namePanel);
        expectWritten(image, *bar, 2, c.rolePanel);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PersonPanelsTest,
                         ::testing::Values(PersonCase{"Taxpayer", 1, " Jansen", " Bel.plichtige"},
                                           PersonCase{"Partner", 2, " Pietersen", " Partner"},
                                           PersonCase{"OtherRole", 5, "", ""}),
                         [](const auto &param) { return param.param.name; });

TEST_F(StatusBarsTest, ProgressBarsSitInPanelThreeOfTheirOwnBar)
{
    openWindow();
    showEveryPage();
    for (auto [barName, progressName] : {std::pair{"StatusBar_Giften", "ProgressBar_Giften"},
                                         std::pair{"StatusBar_Overzicht", "ProgressBar1"}}) {
        SCOPED_TRACE(barName);
        auto *bar = find<TAdvStatusBar>(barName);
        auto *progress = find<QProgressBar>(progressName);
        // A new width for panel 1 shifts panel 3, so a progress bar left at its earlier place
        // would fail below.
        bar->setPanelWidth(1, 150);
        bar->resize(bar->width(), 21);
        // The picture is dropped; the grab is there to paint the bar, after which the progress bar
        // has to lie in panel 3.
        Pictures::grab(*bar);
        const QRect panel = bar->panelRect(3);
        // The height is 16 whatever the bar's own, here 21; only the place and the width come from
        // the panel.
        EXPECT_EQ(progress->geometry(), QRect(panel.topLeft(), QSize(panel.width(), 16)));
        EXPECT_EQ(progress->parentWidget(), bar);
    }
    EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 0);
}

TEST_F(StatusBarsTest, PaintingTheShareBarLeavesTheGiftsProgressBarWhereItIs)
{
    openWindow();
    showEveryPage();
    auto *progress = find<QProgressBar>("ProgressBar_Giften");
    // Set by hand, so the progress bar would visibly move if painting the share bar placed it too.
    const QRect elsewhere(5, 4, 30, 10);
    progress->setGeometry(elsewhere);
    Pictures::grab(*find<TAdvStatusBar>("StatusBar_Aandeel"));
    EXPECT_EQ(progress->geometry(), elsewhere);
}

TEST_F(StatusBarsTest, RecalculationDrivesTheGiftsProgressBar)
{
    db.addGift(taxpayer, "1", 10.0);
    openWindow();
    showEveryPage();
    auto *progress = find<QProgressBar>("ProgressBar_Giften");
    // Attached after the window has opened, so value changes made while opening are not counted.
    QSignalSpy values(progress, &QProgressBar::valueChanged);
    module.setGiftTotalsCurrent(false);

    module.RecalculateGiftTotals();

    EXPECT_EQ(progress->maximum(), 2);
    QList<int> seen;
    for (const QList<QVariant> &signal : values)
        seen << signal.at(0).toInt();
    // With one gift line the maximum is 2: the bar steps to 1 and 2, then falls back to 0.
    // QProgressBar emits valueChanged only for a value that differs, so setting 0 while it is
    // already 0 would add no entry.
    EXPECT_EQ(seen, (QList<int>{1, 2, 0}));
    EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 0);
}

TEST_F(StatusBarsTest, SizesThePanelsAfterTheWindowsOuterWidth)
{
    openWindow();
    showEveryPage();
    // setFixedWidth leaves the frame out, so its width is taken off first to bring the outer width
    // to exactly 638.
    const int frame = window->frameGeometry().width() - window->width();
    window->setFixedWidth(638 - frame);
    ASSERT_EQ(window->frameGeometry().width(), 638);
    auto *bar = find<TAdvStatusBar>("StatusBar_Overzicht");
    // Small enough for every text to fit the shares, which then stand.
    QFont small = bar->font();
    small.setPixelSize(6);
    bar->setFont(small);

    window->SizeStatusPanels(*bar);

    // 79 and 212 are 638 / 8 and 638 / 3 with the fractions dropped.
    EXPECT_EQ(bar->panelWidth(0), 79);
    EXPECT_EQ(bar->panelWidth(1), 212);
    EXPECT_EQ(bar->panelWidth(2), 91);
    EXPECT_EQ(bar->panelWidth(3), 50);
    // QRect::right() is the last column inside the rectangle, so on a bar 600 wide the panel ends
    // at 598 and column 599 stays free.
    EXPECT_EQ(bar->panelRect(3).right(), bar->width() - 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StatusBarsTest, WarnsWhenABarHasTooFewPanelsAndKeepsTheWidthsSet)
{
    openWindow();
    TAdvStatusBar bar;
    bar.addPanel(10);
    bar.addPanel(10);

    window->SizeStatusPanels(bar);

    // An ASSERT, because front() on the next line needs a message in the list.
    ASSERT_EQ(dialogs.texts(), QStringList{"Fout: Statusbarvakjes"});
    EXPECT_EQ(dialogs.messages().front().kind, MessageKind::Warning);
    // The two panels that exist leave their starting width of 10 for an eighth and a third of the
    // outer width, despite the warning.
    EXPECT_EQ(bar.panelWidth(0), window->frameGeometry().width() / 8);
    EXPECT_EQ(bar.panelWidth(1), window->frameGeometry().width() / 3);
}
