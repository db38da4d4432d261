#include "WindowFixture.h"

#include "../controls/Pictures.h"
#include "platform/ui/GTDBForm.h"
#include "window/HoofdDesign.h"
#include "window/PageControl.h"
#include "window/ThresholdBar.h"

using ThresholdBarWindowTest = WindowFixture;

namespace {

const QString panelBlue = QStringLiteral("#006a9d");

struct Sample
{
    double amount; // where along the bar, in euros
    QString color;
};

struct BarCase
{
    std::string name;
    double normal;
    double periodic;
    double threshold;
    QList<Sample> inBar; // colours inside the bar at these amounts
    bool thresholdLine;
};

class ThresholdBarTest
    : public WindowFixture
    , public ::testing::WithParamInterface<BarCase>
{
protected:
    ThresholdBar *openOverview(double normal, double periodic, double threshold)
    {
        // Lines that add up to the sums, which the first page change would otherwise put right.
        for (const auto &[category, amount] : {std::pair{"1", normal}, std::pair{"2", periodic}})
            if (amount != 0)
                db.addGift(taxpayer, category, amount);
        db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = ?, GIFTEN_PU = ?, DR_GIFTEN = ? WHERE ID = ?",
                {normal, periodic, threshold, taxpayer});
        openWindow();
        window->PageControl1->selectPage(2);
        return find<ThresholdBar>("PaintBox_Drempel");
    }
    static QImage picture(ThresholdBar &bar)
    {
        Pictures::settle();
        return Pictures::grab(bar);
    }
    // The place of an amount on a bar whose whole length stands for `extent` euros.
    static int xOf(const ThresholdBar &bar, double amount, double extent)
    {
        const QRect r = bar.barRect();
        return r.left() + qRound(amount / extent * (r.width() - 1));
    }
};

} // namespace

TEST_P(ThresholdBarTest, PartsHaveTheirColoursWhereTheAmountsPutThem)
{
    const BarCase &c = GetParam();
    ThresholdBar *bar = openOverview(c.normal, c.periodic, c.threshold);
    const QImage image = picture(*bar);
    const QRect r = bar->barRect();
    const double extent = std::max(c.normal, c.threshold) + c.periodic;
    for (const Sample &s : c.inBar) {
        EXPECT_EQ(Pictures::at(image, {xOf(*bar, s.amount, extent), r.center().y()}), s.color)
            << "at " << s.amount;
    }
    // The threshold line stands out above and below the bar.
    const int lineX = xOf(*bar, c.threshold, extent);
    EXPECT_EQ(Pictures::at(image, {lineX, r.top() - 2}), "#ffffff");
    EXPECT_EQ(Pictures::at(image, {lineX, r.bottom() + 2}), "#ffffff");
    EXPECT_EQ(Pictures::at(image, {lineX - 6, r.top() - 2}), panelBlue);
    // Something is written in the label rows above and below the bar, in white.
    EXPECT_FALSE(
        Pictures::extent(image, QRect(0, 0, image.width(), r.top() - 4), "#ffffff").isEmpty());
    EXPECT_FALSE(
        Pictures::extent(image,
                         QRect(0, r.bottom() + 5, image.width(), image.height() - r.bottom() - 5),
                         "#ffffff")
            .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdBarTest,
    ::testing::Values(
        // The normal gifts stay under the threshold: the rest of the way is empty.
        BarCase{"BelowTheThreshold",
                60,
                0,
                100,
                {{30, "#c0c0c0"}, {59, "#c0c0c0"}, {80, panelBlue}},
                true},
        BarCase{"AboveTheThreshold",
                250,
                50,
                100,
                {{50, "#c0c0c0"}, {175, "#ffff00"}, {240, "#ffff00"}, {275, "#ffb040"}},
                true},
        BarCase{"PeriodicOnly",
                0,
                80,
                100,
                {{1, panelBlue}, {50, panelBlue}, {99, panelBlue}, {110, "#ffb040"}, {175, "#ffb040"}},
                true}),
    [](const auto &param) { return param.param.name; });

// A recalculation moves the parts: the line typed becomes the normal gifts, above the
// threshold of 100.
TEST_F(ThresholdBarWindowTest, ThresholdBarFollowsTheRecalculatedTotals)
{
    openWindow();
    press(Qt::Key_Insert);
    type("1");
    press(Qt::Key_Return);
    type("kerk");
    press(Qt::Key_Return);
    type("300");
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    auto *bar = find<ThresholdBar>("PaintBox_Drempel");
    EXPECT_EQ(bar->summary(),
              "Normale giften € 300, waarvan € 100 onder de drempel van € 100 en € 200 "
              "aftrekbaar; giften ( periodiek ) € 0, geheel aftrekbaar");
    Pictures::settle();
    const QImage image = Pictures::grab(*bar);
    const QRect r = bar->barRect();
    EXPECT_EQ(Pictures::at(image, {r.left() + r.width() * 2 / 3, r.center().y()}), "#ffff00");
    EXPECT_EQ(Pictures::at(image, {r.left() + r.width() / 6, r.center().y()}), "#c0c0c0");
}

// About twice the window's size: the bar scaled with it, its parts at the same fractions.
TEST_F(ThresholdBarWindowTest, ThresholdBarScalesWithTheWindow)
{
    db.addGift(taxpayer, "1", 300.0);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 300, DR_GIFTEN = 100 WHERE ID = ?", {taxpayer});
    openWindow();
    window->GTDBForm1->resizeForm({2 * HoofdDesign::ClientWidth, 2 * HoofdDesign::ClientHeight});
    window->PageControl1->selectPage(2);
    auto *bar = find<ThresholdBar>("PaintBox_Drempel");
    const double across = window->centralWidget()->width() / double(HoofdDesign::ClientWidth);
    const double down = window->centralWidget()->height() / double(HoofdDesign::ClientHeight);
    EXPECT_GT(across, 1.8);
    EXPECT_EQ(bar->geometry(), QRect(qRound(15 * across), qRound(188 * down), qRound(590 * across),
                                     qRound(68 * down)));
    Pictures::settle();
    const QImage image = Pictures::grab(*bar);
    const QRect r = bar->barRect();
    EXPECT_EQ(Pictures::at(image, {r.left() + r.width() / 6, r.center().y()}), "#c0c0c0");
    EXPECT_EQ(Pictures::at(image, {r.left() + r.width() * 2 / 3, r.center().y()}), "#ffff00");
}
