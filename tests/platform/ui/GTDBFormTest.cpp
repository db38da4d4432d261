/*
 * Checks that a form scales its controls in proportion to its client area and calls its hooks in
 * the right order. DesignedWindow sets the design geometry, the alignments, the design size and
 * the hooks, and only then calls create(). One group of cases compares control geometry after
 * resizing, and the other compares the log of hook calls from a sizing through show and close.
 */
#include "platform/ui/GTDBForm.h"
#include "QtPrinters.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window laid out for 632 x 418: a tool bar along the top, a page filling the rest with a
// label on it, a status bar along the page's bottom.
struct DesignedWindow
{
    // Declared before the controls and the scaler because they take its address while being
    // constructed. It owns the controls and is destroyed after the scaler.
    QWidget form;
    QFrame *toolBar = new QFrame(&form);
    QFrame *page = new QFrame(&form);
    QLabel *label = new QLabel(QStringLiteral("Normale giften"), page);
    QFrame *statusBar = new QFrame(page);
    GTDBForm scaler{&form};
    QStringList events;

    DesignedWindow()
    {
        toolBar->setObjectName(QStringLiteral("ToolBar"));
        page->setObjectName(QStringLiteral("Page"));
        label->setObjectName(QStringLiteral("Label4"));
        statusBar->setObjectName(QStringLiteral("StatusBar"));
        toolBar->setGeometry(0, 0, 632, 41);
        page->setGeometry(0, 41, 632, 377);
        label->setGeometry(15, 26, 50, 13);
        QFont font = label->font();
        // The size is set in pixels, so the expected font sizes do not depend on the screen's
        // resolution.
        font.setPixelSize(11);
        label->setFont(font);
        statusBar->setGeometry(0, 356, 632, 21);
        scaler.setAlign(toolBar, GTDBForm::Align::Top);
        scaler.setAlign(page, GTDBForm::Align::Client);
        scaler.setAlign(statusBar, GTDBForm::Align::Bottom);
        scaler.GTClientWidth = 632;
        scaler.GTClientHeight = 418;
        scaler.GTOnCreate = [this] {
            events << QStringLiteral("create %1x%2").arg(form.width()).arg(form.height());
        };
        scaler.GTOnResize = [this] {
            events << QStringLiteral("resize %1x%2").arg(form.width()).arg(form.height());
        };
        scaler.GTOnShow = [this] { events << QStringLiteral("show"); };
        scaler.GTOnClose = [this](QCloseEvent *) { events << QStringLiteral("close"); };
        form.resize(100, 100); // the designer's size is replaced at creation
        scaler.create();
    }
};

// One client size with the geometry expected there. Horizontal values scale with the width and
// vertical ones with the height, each rounded; the font follows the height.
struct ScaleCase
{
    const char *name;
    QSize client;
    QRect label;
    int labelFont;
    QRect toolBar;
    QRect statusBar;
};

class Scaling : public ::testing::TestWithParam<ScaleCase>
{
};

} // namespace

TEST_P(Scaling, ControlsFollowTheClientAreaFromTheirDesign)
{
    const ScaleCase &c = GetParam();
    DesignedWindow w;
    w.scaler.resizeForm({1264, 836}); // scaled once before, so a drift would show
    w.scaler.resizeForm(c.client);
    EXPECT_EQ(w.label->geometry(), c.label);
    // QFontInfo reports the font really used, not just the one asked for.
    EXPECT_EQ(QFontInfo(w.label->font()).pixelSize(), c.labelFont);
    EXPECT_EQ(w.toolBar->geometry(), c.toolBar);
    EXPECT_EQ(w.statusBar->geometry(), c.statusBar);
    EXPECT_EQ(w.page->geometry(), QRect(0, c.toolBar.height(), c.client.width(),
                                        c.client.height() - c.toolBar.height()));
}

// At 948 x 418 only the width grows, by 1.5: the label's left edge goes from 15 to 22.5, rounded
// to 23, and the font stays 11. At 1024 x 768 the height factor is about 1.837: the tool bar's 41
// becomes 75, the status bar's 21 becomes 39, and its top is 768 - 75 - 39 = 654 within the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scaling,
    ::testing::Values(
        ScaleCase{"Design", {632, 418}, {15, 26, 50, 13}, 11, {0, 0, 632, 41}, {0, 356, 632, 21}},
        ScaleCase{"Double", {1264, 836}, {30, 52, 100, 26}, 22, {0, 0, 1264, 82}, {0, 712, 1264, 42}},
        ScaleCase{"OneAndAHalfWide",
                  {948, 418},
                  {23, 26, 75, 13},
                  11,
                  {0, 0, 948, 41},
                  {0, 356, 948, 21}},
        ScaleCase{"Screen1024x768",
                  {1024, 768},
                  {24, 48, 81, 24},
                  20,
                  {0, 0, 1024, 75},
                  {0, 654, 1024, 39}}),
    [](const auto &test) { return std::string(test.param.name); });

struct SizingCase
{
    const char *name;
    // A member pointer, so that both ways of sizing run through the same steps. resizeForm()
    // scales at once and again when the frame appears; setOuterSize() leaves the scaling to the
    // show, so it logs one resize.
    void (GTDBForm::*sizing)(const QSize &);
    QStringList events;
};

class GTDBFormEvents : public ::testing::TestWithParam<SizingCase>
{
};

TEST_P(GTDBFormEvents, CreationSetsTheClientAreaFirstAndEveryScalingEndsInTheLayoutPass)
{
    DesignedWindow w;
    EXPECT_EQ(w.events.first(), QStringLiteral("create 632x418"));
    // Drops what creation logged, so that only the sizing, show and close are compared.
    w.events.clear();
    (w.scaler.*GetParam().sizing)({700, 500});
    w.form.show();
    w.form.close();
    EXPECT_EQ(w.events, GetParam().events);
    // QRect::bottom() is top + height - 1, so the bar must end on the page's last pixel row.
    EXPECT_EQ(w.statusBar->geometry().bottom(), w.page->height() - 1);
}

// Shown, the window has a frame (2 pixels each side offscreen): the outer size stays
// 700 x 500, and the controls are scaled once to the new client area.
INSTANTIATE_TEST_SUITE_P(Cases, GTDBFormEvents,
                         ::testing::Values(SizingCase{"ResizedAtOnce",
                                                      &GTDBForm::resizeForm,
                                                      {"resize 700x500", "resize 696x496", "show",
                                                       "close"}},
                                           SizingCase{"SizedForTheShow",
                                                      &GTDBForm::setOuterSize,
                                                      {"resize 696x496", "show", "close"}}),
                         [](const auto &test) { return std::string(test.param.name); });
