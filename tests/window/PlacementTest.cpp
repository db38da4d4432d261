/*
 * Checks where the main window and its controls end up: at the host's corner, in the stored size
 * or the screen's, with tabs, fonts, labels and grid columns scaled to match. Settings go to the
 * registry file before the window opens, because its creation reads them. Later sizes come through
 * resizeForm, or by setting a control's size and calling GTDBForm1GTOnResize directly. The
 * resulting geometry is compared with numbers derived from the screen, the client area or a table
 * of cases.
 */
#include "WindowFixture.h"
#include "WindowSettingsFile.h"

#include "platform/db/Session.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GTDBForm.h"
#include "window/BannerToolBar.h"
#include "window/BevelPanel.h"
#include "window/HoofdDesign.h"
#include "window/MenuStyler.h"
#include "window/PageControl.h"
#include "window/WindowFonts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>

namespace {

using WindowSettingsFile::dword;

// The full size of the primary screen, not the area that task bars leave free.
QSize screenSize()
{
    return QGuiApplication::primaryScreen()->size();
}

// Fixes the scroll bar width and leaves the other metrics to the base style, so that the expected
// column widths do not depend on the platform's style.
class ScrollBarExtent : public QProxyStyle
{
public:
    explicit ScrollBarExtent(int extent)
        : m_extent(extent)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        return metric == PM_ScrollBarExtent ? m_extent
                                            : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

class PlacementTest : public WindowFixture
{
protected:
    // Call it before openWindow. A failed ASSERT here leaves only this helper, not the test that
    // called it; the test then goes on with the settings unwritten.
    void store(const QStringList &values)
    {
        ASSERT_TRUE(WindowSettingsFile::write(db.dir() + "/HKCU.reg", values));
    }
};

// The name becomes part of the test's name, so it has to be unique in its suite and made of
// letters, digits or underscores.
struct PinCase
{
    std::string name;
    QPoint hostCorner;
    QStringList settings;
};

class PinTest
    : public PlacementTest
    , public ::testing::WithParamInterface<PinCase>
{
};

} // namespace

TEST_P(PinTest, TheWindowSitsAtTheHostCornerWhateverMovesIt)
{
    const PinCase &c = GetParam();
    store(c.settings);
    openWindow(0, c.hostCorner);
    EXPECT_EQ(window->pos(), c.hostCorner);

    // The position is read straight after the move, with no event processing between, so the
    // window has to be back at the corner by the time move returns.
    window->move(c.hostCorner + QPoint(40, 30));
    EXPECT_EQ(window->pos(), c.hostCorner);
}

// The second case stores Left 300 and Top 200 and still expects 0, 0: the host's corner wins over
// the settings. The third puts the left edge 20 pixels off the screen, which must not be corrected
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Window, PinTest,
    ::testing::Values(PinCase{"NoSettings", {100, 50}, {}},
                      PinCase{"StoredLeftAndTop", {0, 0}, {dword("Left", 300), dword("Top", 200)}},
                      PinCase{"NegativeLeftEdge", {-20, 10}, {dword("Left", 300)}}),
    [](const auto &param) { return param.param.name; });

TEST_F(PlacementTest, WithoutSettingsTheWindowIsAsLargeAsTheScreenWithTabs30High)
{
    openWindow(0, {100, 50});
    // Frame and title bar included: it reaches 100 and 50 pixels beyond the screen.
    EXPECT_EQ(window->frameGeometry(), QRect(QPoint(100, 50), screenSize()));
    EXPECT_EQ(window->PageControl1->tabBar()->tabRect(0).height(), 30);
    EXPECT_TRUE(window->XPMenu1->menuStyleSheet().contains(QStringLiteral("#aae3ff")));
    // A fixed border: the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

// 70000 is above 65535, the largest value of 16 bits. The creation applies position and size
// first, so those hold; the tab height, the menu colours and the network directory keep the values
// they had.
TEST_F(PlacementTest, ATabHeightOutsideSixteenBitsStopsTheCreationAfterTheGeometry)
{
    store({dword("Width", 700), dword("Height", 500), dword("TabHeight", 70000)});
    // A marker value: it survives only if the creation stops before it sets the directory itself.
    Session::setNetworkControlDirectory(QStringLiteral("untouched"));
    openWindow(0, {10, 20});

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages().front().text, QStringLiteral("Range check error."));
    EXPECT_EQ(window->frameGeometry(), QRect(10, 20, 700, 500));
    EXPECT_EQ(window->PageControl1->tabBar()->tabRect(0).height(), 20);
    // The menu colours were not set: the menu bar shows in the default ones.
    EXPECT_FALSE(window->XPMenu1->menuStyleSheet().contains(QStringLiteral("#aae3ff")));
    EXPECT_TRUE(window->XPMenu1->menuStyleSheet().contains(QStringLiteral("#c0c0c0")));
    EXPECT_EQ(Session::networkControlDirectory(), QStringLiteral("untouched"));
}

TEST_F(PlacementTest, AWidthStoredAsTextIsReportedByItsName)
{
    // Width is written as a string entry where a dword is expected. The error names the entry, and
    // the width stays the one of the design.
    store({dword("Left", 5), QStringLiteral("\"Width\"=\"8\"")});
    openWindow();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().text, QStringLiteral("Invalid data type for 'Width'"));
    EXPECT_EQ(window->width(), HoofdDesign::ClientWidth);
}

TEST_F(PlacementTest, TheLayoutPassFitsTheGridToItsPageAndStacksThePanels)
{
    openWindow();
    showEveryPage();
    DataGrid *grid = window->DBGrid_Giften;
    const QWidget *page = window->TabSheet_Giften;
    const auto *giftsBar = find<QWidget>("StatusBar_Giften");
    // The division is between integers: a screen 1024 wide gives 1024 / 640 = 1 and a margin of 2
    // pixels, one 1920 wide gives 3 and 6.
    EXPECT_EQ(page->width() - grid->width(), 2 * (screenSize().width() / 640));
    EXPECT_EQ(grid->height(),
              page->height() - window->Memo_Giften->height() - giftsBar->height() - 5);
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 is where the next
    // control starts if the two touch.
    EXPECT_EQ(window->Memo_Giften->geometry().bottom() + 1, giftsBar->y());
    EXPECT_EQ(giftsBar->geometry().bottom() + 1, page->height());
    EXPECT_EQ(window->Panel_Aandeel->height(),
              window->TabSheet_Aandeel->height() - find<QWidget>("StatusBar_Aandeel")->height());
    EXPECT_EQ(window->Panel_Overzicht->height(),
              window->TabSheet_Overzicht->height() - window->Panel_Info->height()
                  - find<QWidget>("StatusBar_Overzicht")->height());
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(PlacementTest, TabsShareTheOuterWidthLessTwelveAtEveryResize)
{
    // The tabs get a third of the outer width less 12, rounded down: (1024 - 12) / 3 = 337, (337 -
    // 12) / 3 = 108 and (638 - 12) / 3 = 208. Rounding to the nearest would make the last one 209.
    openWindow();
    // One resize after the other: each pass takes the width the window has just got.
    for (auto [outerWidth, tabWidth] :
         {std::pair{1024, 337}, std::pair{337, 108}, std::pair{638, 208}}) {
        window->GTDBForm1->resizeForm({outerWidth, window->frameGeometry().height()});
        QCoreApplication::processEvents();
        // The tab width means nothing if the window did not take the outer width, hence an ASSERT.
        ASSERT_EQ(window->frameGeometry().width(), outerWidth);
        EXPECT_EQ(window->PageControl1->tabBar()->tabRect(0).width(), tabWidth) << outerWidth;
    }
}

TEST_F(PlacementTest, ControlsFollowTheClientAreaWithFontsByTheHeight)
{
    openWindow();
    showEveryPage();
    // resizeForm takes the outer size. Adding what frame and title bar need makes the client area
    // exactly twice the design's width.
    const QSize frame = window->frameGeometry().size() - window->size();
    window->GTDBForm1->resizeForm(QSize(2 * HoofdDesign::ClientWidth, 1000) + frame);
    const int clientHeight = window->centralWidget()->height();
    EXPECT_EQ(window->centralWidget()->width(), 2 * HoofdDesign::ClientWidth);
    // Widths scale with the client width, heights and fonts with the client height against the
    // design's 418. A client height of 836 would make the tool bar 41 * 836 / 418 = 82 high and
    // the header font 30 pixels.
    EXPECT_EQ(window->ToolBar->geometry(),
              QRect(0, 0, 2 * HoofdDesign::ClientWidth, qRound(41.0 * clientHeight / 418)));
    EXPECT_EQ(window->PageControl1->geometry().bottom() + 1, clientHeight);
    EXPECT_EQ(window->RichEdit1->geometry().left(), 2 * 14);
    EXPECT_EQ(QFontInfo(window->DBGrid_Giften->horizontalHeader()->font()).pixelSize(),
              qRound(15.0 * clientHeight / 418));
}

class StoredWidthTest
    : public PlacementTest
    , public ::testing::WithParamInterface<std::pair<int, int>>
{
};

// The same rule as for resizing, here for a size that comes from the settings: Width and Height
// include the frame, so it is frameGeometry that has to match.
TEST_P(StoredWidthTest, AStoredWidthIsTheOuterWidthAndTabsShareItLessTwelve)
{
    const auto [outerWidth, tabWidth] = GetParam();
    store({dword("Width", outerWidth), dword("Height", 600)});
    openWindow();
    EXPECT_EQ(window->frameGeometry().size(), QSize(outerWidth, 600));
    EXPECT_EQ(window->PageControl1->tabBar()->tabRect(0).width(), tabWidth);
}

INSTANTIATE_TEST_SUITE_P(Window, StoredWidthTest,
                         ::testing::Values(std::pair{1024, 337}, std::pair{638, 208}));

// Every page, the shown one or not, is laid out for the page control's page size.
TEST_F(PlacementTest, EveryPageIsLaidOutForItsRealSize)
{
    openWindow();
    showEveryPage();
    const QSize pageSize = window->TabSheet_Giften->size();
    const std::pair<QWidget *, const char *> pages[]
        = {{window->TabSheet_Giften, "StatusBar_Giften"},
           {window->TabSheet_Aandeel, "StatusBar_Aandeel"},
           {window->TabSheet_Overzicht, "StatusBar_Overzicht"}};
    for (auto [page, barName] : pages) {
        const auto *bar = find<QWidget>(barName);
        EXPECT_EQ(page->size(), pageSize) << barName;
        EXPECT_EQ(bar->geometry(),
                  QRect(0, pageSize.height() - bar->height(), pageSize.width(), bar->height()))
            << barName;
    }
    const int shareBar = find<QWidget>("StatusBar_Aandeel")->y();
    EXPECT_EQ(window->Panel_Aandeel->geometry().bottom() + 1, shareBar);
    const QRect totals = window->Panel_Overzicht->geometry();
    const int totalsBar = find<QWidget>("StatusBar_Overzicht")->y();
    // The totals panel has to reach its status bar and may run under it by at most 3 pixels. With
    // the bar at y = 500, bottom() may be 499 to 502.
    EXPECT_GE(totals.bottom() + 1, totalsBar);
    EXPECT_LT(totals.bottom(), totalsBar + 3);
}

class LabelWidthTest
    : public PlacementTest
    , public ::testing::WithParamInterface<QSize>
{
};

// Nor is one covered by the value beside it.
TEST_P(LabelWidthTest, NoLabelIsNarrowerThanItsTextAfterScaling)
{
    openWindow();
    showEveryPage();
    window->GTDBForm1->resizeForm(GetParam());
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const std::string name = label->objectName().toStdString();
        // The label's own font is measured, after scaling, so a font that grows faster than its
        // label shows up here as cut text.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
        for (const auto *value : label->parentWidget()->findChildren<QLineEdit *>())
            EXPECT_FALSE(value->geometry().intersects(label->geometry()))
                << name << " under " << value->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, LabelWidthTest,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1600, 1000),
                                           QSize(1920, 1080)));

// The handler is called directly after setting a height, so each pair stands alone. 20 and 21 lie
// on either side of a step: 20 becomes 18 and 21 becomes 35. A label of 50 keeps its height.
TEST_F(PlacementTest, LabelsTakeOneOfThreeHeights)
{
    openWindow();
    showEveryPage();
    for (auto [height, normalized] : {std::pair{13, 18}, std::pair{20, 18}, std::pair{21, 35},
                                      std::pair{25, 35}, std::pair{38, 40}, std::pair{50, 50}}) {
        window->Label3->resize(window->Label3->width(), height);
        window->GTDBForm1GTOnResize();
        EXPECT_EQ(window->Label3->height(), normalized) << height;
    }
}

struct ColumnCase
{
    std::string name;
    int gridWidth;
    int scrollBar;
    QList<int> columns;
};

class GridColumnTest
    : public PlacementTest
    , public ::testing::WithParamInterface<ColumnCase>
{
};

// The three columns together fill the grid less its scroll bar and 4 more pixels: 621 - 17 - 4 =
// 600 = 31 + 501 + 68, and 1000 - 17 - 4 = 979 = 53 + 813 + 113. A grid of 5 pixels has nothing
// left to share, and the columns become 0 rather than negative.
TEST_P(GridColumnTest, ColumnsShareTheGridLeftOfItsScrollBar)
{
    const ColumnCase &c = GetParam();
    openWindow();
    DataGrid *grid = window->DBGrid_Giften;
    auto *style = new ScrollBarExtent(c.scrollBar);
    // setStyle does not take ownership, so the window is made the parent and deletes the style.
    style->setParent(window.get());
    grid->setStyle(style);
    // Small enough for every title and amount to fit the shares, which then stand.
    for (QWidget *part : std::initializer_list<QWidget *>{grid, grid->horizontalHeader()}) {
        QFont small = part->font();
        small.setPixelSize(6);
        part->setFont(small);
    }
    grid->resize(c.gridWidth, grid->height());
    // Run after the fonts, the style and the width are set, since the column widths are worked out
    // from all three.
    window->GTDBForm1GTOnResize();
    EXPECT_EQ(QList<int>({grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)}),
              c.columns);
}

INSTANTIATE_TEST_SUITE_P(Window, GridColumnTest,
                         ::testing::Values(ColumnCase{"DesignWidth", 621, 17, {31, 501, 68}},
                                           ColumnCase{"Wide", 1000, 17, {53, 813, 113}},
                                           ColumnCase{"NarrowerThanTen", 5, 17, {0, 0, 0}}),
                         [](const auto &param) { return param.param.name; });

namespace {

// fontsStay tells whether the grid is wide enough to meet the columns' needs at the design's
// fonts.
struct RoomCase
{
    std::string name;
    int gridWidth;
    bool fontsStay;
};

class GridRoomTest
    : public PlacementTest
    , public ::testing::WithParamInterface<RoomCase>
{
};

} // namespace

// At the design's fonts the category and amount columns take from the description what
// their titles and the widest amount lack; a grid too narrow for that makes the fonts
// smaller. The columns still fill the grid left of its scroll bar.
TEST_P(GridRoomTest, AColumnShortOfRoomTakesItFromTheDescription)
{
    const RoomCase &c = GetParam();
    openWindow();
    DataGrid *grid = window->DBGrid_Giften;
    auto *style = new ScrollBarExtent(17);
    style->setParent(window.get());
    grid->setStyle(style);
    // The fonts are put back to the design's before the pass, because opening the window has
    // already scaled them to the screen.
    grid->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    grid->horizontalHeader()->setFont(WindowFonts::sansSerif(WindowFonts::Point11, true));
    grid->resize(c.gridWidth, grid->height());
    window->GTDBForm1GTOnResize();

    const QList<int> widths{grid->columnWidth(0), grid->columnWidth(1), grid->columnWidth(2)};
    EXPECT_EQ(widths[0] + widths[1] + widths[2], c.gridWidth - 17 - 4);
    const QFontMetrics cells(grid->font());
    const QFontMetrics titles(grid->horizontalHeader()->font());
    // Title and trailing space are measured together, which leaves a gap after the text. The
    // amount column also has to hold the longest amount with its sign plus 5 pixels.
    const int titleNeed0 = titles.horizontalAdvance(QStringLiteral("CAT "));
    const int amountNeed = std::max(titles.horizontalAdvance(QStringLiteral("BEDRAG ")),
                                    cells.horizontalAdvance(QStringLiteral("-100.000.000")) + 5);
    EXPECT_GE(widths[0], titleNeed0);
    EXPECT_GE(widths[1], titles.horizontalAdvance(QStringLiteral("OMSCHRIJVING ")));
    EXPECT_GE(widths[2], amountNeed);
    if (c.fontsStay) {
        // At 621 pixels a column is either at its share or at exactly what it needs, whichever is
        // larger. If "CAT " measured 36, the first column would be 36 instead of 31, and the
        // description 5 narrower.
        EXPECT_EQ(QFontInfo(grid->font()).pixelSize(), WindowFonts::Point8);
        // The shares of 621 pixels, 31 and 68, widened to what they lack only.
        EXPECT_EQ(widths[0], std::max(31, titleNeed0));
        EXPECT_EQ(widths[2], std::max(68, amountNeed));
    } else {
        EXPECT_LT(QFontInfo(grid->font()).pixelSize(), WindowFonts::Point8);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, GridRoomTest,
                         ::testing::Values(RoomCase{"DesignWidth", 621, true},
                                           RoomCase{"TooNarrowForTheFonts", 200, false}),
                         [](const auto &param) { return param.param.name; });
