/*
 * Checks a status bar's panel geometry, its text panels and the callback that paints its
 * owner-drawn ones. The fixture builds one text panel followed by three owner-drawn panels.
 * Geometry tests only ask for rectangles, tests that look at the screen call show() first, and
 * others paint the bar through Pictures::grab. Expected rectangles are mostly given by their
 * corner points, which QRect counts as inside.
 */
#include "controls/AdvStatusBar.h"
#include "controls/OpaqueText.h"
#include "controls/SansSerifFace.h"

#include "Pictures.h"
#include "QtPrinters.h"

#include <QFontInfo>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Style = TAdvStatusBar::PanelStyle;

// A page's bar as the window lays it out: 638 wide, 21 high, four panels.
class AdvStatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The widths add up to 450, well short of 638, so a last panel that kept its own width
        // would be told apart from one that stretches.
        bar.setObjectName(QStringLiteral("StatusBar_Giften"));
        bar.resize(638, 21);
        bar.addPanel(100);
        bar.addPanel(200, Style::OwnerDraw);
        bar.addPanel(100, Style::OwnerDraw);
        bar.addPanel(50, Style::OwnerDraw);
    }

    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // failure ends the helper rather than the calling test.
    void show()
    {
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        Pictures::settle();
    }

    QString buttonText() const { return bar.palette().color(QPalette::ButtonText).name(); }

    TAdvStatusBar bar;
};

struct RectCase
{
    int panel;
    QRect rect;
};

class PanelRectTest
    : public AdvStatusBarTest
    , public ::testing::WithParamInterface<RectCase>
{
};

TEST_P(PanelRectTest, PanelsLieSideBySideTheLastToTheRightEnd)
{
    EXPECT_EQ(bar.panelRect(GetParam().panel), GetParam().rect);
}

// A panel's rectangle starts 1 right of its left edge and ends 4 short of the next panel: panel 1
// spans 100 to 300, giving 101 to 296. The last one ends 2 short of the bar's width, 638 - 2 =
// 636.
INSTANTIATE_TEST_SUITE_P(Panels, PanelRectTest,
                         ::testing::Values(RectCase{0, QRect(QPoint(1, 3), QPoint(96, 19))},
                                           RectCase{1, QRect(QPoint(101, 3), QPoint(296, 19))},
                                           RectCase{2, QRect(QPoint(301, 3), QPoint(396, 19))},
                                           RectCase{3, QRect(QPoint(401, 3), QPoint(636, 19))}));

TEST_F(AdvStatusBarTest, LastPanelFollowsTheBarsWidthNotItsOwn)
{
    // Counted by its own width, panel 3 would end at 400 + 500 - 4 = 896; following the bar it
    // ends at 500 - 2 = 498.
    bar.setPanelWidth(3, 500);
    bar.resize(500, 21);
    EXPECT_EQ(bar.panelRect(3), QRect(QPoint(401, 3), QPoint(498, 19)));
}

TEST_F(AdvStatusBarTest, WidthsSetLaterMoveThePanels)
{
    bar.setPanelWidth(0, 79);
    bar.setPanelWidth(1, 212);
    bar.setPanelWidth(2, 91);
    EXPECT_EQ(bar.panelWidth(1), 212);
    // Panels 0 and 1 now take 79 + 212 = 291, so panel 2 runs from 292 to 291 + 91 - 4 = 378, and
    // panel 3 starts at 382 + 1 = 383.
    EXPECT_EQ(bar.panelRect(2), QRect(QPoint(292, 3), QPoint(378, 19)));
    EXPECT_EQ(bar.panelRect(3), QRect(QPoint(383, 3), QPoint(636, 19)));
}

TEST_F(AdvStatusBarTest, IndexOutsideThePanelsThrows)
{
    // With four panels, 4 is the first index past the end.
    EXPECT_THROW(bar.setPanelWidth(4, 10), std::out_of_range);
    EXPECT_THROW(bar.setPanelText(-1, "x"), std::out_of_range);
    EXPECT_THROW(bar.panelStyle(4), std::out_of_range);
}

TEST_F(AdvStatusBarTest, DrawsInItsOwnBoldFontOnButtonFace)
{
    EXPECT_EQ(bar.font().families(), SansSerifFace::font(11, true).families());
    EXPECT_EQ(bar.font().pixelSize(), 11);
    // QFontInfo describes the font actually found, so this fails if the bold request is not met.
    EXPECT_TRUE(QFontInfo(bar.font()).bold());
    show();
    EXPECT_EQ(Pictures::at(Pictures::grab(bar), {50, 10}),
              bar.palette().color(QPalette::Button).name());
}

// Holds copies of what the callback saw, because the painter can be asked only while the bar is
// being painted.
struct DrawCall
{
    int panel;
    QRect rect;
    QFont font;
    QColor background;
    Qt::BGMode mode;
};

TEST_F(AdvStatusBarTest, OwnerDrawnPanelsGoToTheCallbackWithTheirRects)
{
    QList<DrawCall> calls;
    bar.onDrawPanel = [&](TAdvStatusBar &painted, QPainter &painter, int panel, const QRect &rect) {
        EXPECT_EQ(&painted, &bar);
        calls.append(
            {panel, rect, painter.font(), painter.background().color(), painter.backgroundMode()});
    };
    Pictures::grab(bar);
    // Three calls, not four: the text panel 0 stays out of the callback. It is an ASSERT because
    // the loop below indexes the list.
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].panel, i + 1);
        EXPECT_EQ(calls[i].rect, bar.panelRect(i + 1));
        EXPECT_EQ(calls[i].font, bar.font());
        EXPECT_EQ(calls[i].background, bar.palette().color(QPalette::Button));
        EXPECT_EQ(calls[i].mode, Qt::OpaqueMode);
    }
}

TEST_F(AdvStatusBarTest, TextShowsInATextPanelAndNeverInAnOwnerDrawnOne)
{
    show();
    const QRect textPanel = bar.panelRect(0);
    const QRect ownerPanel = bar.panelRect(1);
    // Establishes that the panel holds no text colour yet, so what is found later comes from
    // setPanelText.
    EXPECT_TRUE(Pictures::extent(Pictures::onScreen(bar), textPanel, buttonText()).isEmpty());

    bar.setPanelText(0, QStringLiteral("Bladeren"));
    bar.setPanelText(1, QStringLiteral("Bladeren"));
    Pictures::settle();
    const QImage screen = Pictures::onScreen(bar);
    EXPECT_FALSE(Pictures::extent(screen, textPanel, buttonText()).isEmpty());
    EXPECT_TRUE(Pictures::extent(screen, ownerPanel, buttonText()).isEmpty());
    // The text of an owner-drawn panel is kept and can be read back, though the bar does not draw
    // it.
    EXPECT_EQ(bar.panelText(1), QStringLiteral("Bladeren"));
}

TEST_F(AdvStatusBarTest, CallbackWritesOpaqueTextAtTheRectsCorner)
{
    bar.onDrawPanel = [](TAdvStatusBar &, QPainter &painter, int panel, const QRect &rect) {
        if (panel != 1)
            return;
        painter.setPen(Qt::black);
        // A colour set only here, so that the area found below can be traced to the text's
        // background.
        painter.setBackground(QColor(0xFF, 0x80, 0x00));
        OpaqueText::write(painter, rect.topLeft(), QStringLiteral(" J. Jansen"));
    };
    const QImage picture = Pictures::grab(bar);
    const QRect cell = OpaqueText::cell(bar.font(), bar.panelRect(1).topLeft(), " J. Jansen");
    // The text's cell may reach beyond the panel, so only the part inside it is expected.
    EXPECT_EQ(Pictures::extent(picture, bar.panelRect(1), QStringLiteral("#ff8000")),
              cell.intersected(bar.panelRect(1)));
    EXPECT_FALSE(Pictures::extent(picture, cell, QStringLiteral("#000000")).isEmpty());
}

TEST_F(AdvStatusBarTest, ProgressBarPlacedInPanel3FollowsItsWidth)
{
    auto *progress = new QProgressBar(&bar);
    progress->setObjectName(QStringLiteral("ProgressBar_Giften"));
    progress->setTextVisible(false);
    bar.onDrawPanel = [progress](TAdvStatusBar &painted, QPainter &, int panel, const QRect &rect) {
        // The progress bar is placed while the panel is painted, so it moves only when the bar
        // repaints. Its height is 21 - 5 = 16.
        if (panel == 3)
            progress->setGeometry(rect.left(), rect.top(), rect.width(), painted.height() - 5);
    };
    show();
    EXPECT_EQ(progress->geometry(), QRect(401, 3, 236, 16));
    EXPECT_TRUE(progress->isVisible());

    bar.setPanelWidth(0, 79);
    Pictures::settle();
    // Panel 0 shrank from 100 to 79, so the left edge moves by 21 from 401 to 380, and the width
    // grows from 236 to 257 because the right end stays.
    EXPECT_EQ(progress->geometry(), QRect(380, 3, 257, 16));
}

} // namespace
