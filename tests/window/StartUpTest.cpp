#include "WindowFixture.h"

#include "window/BannerToolBar.h"
#include "window/WindowFonts.h"

#include <QFontMetrics>
#include <QImage>

namespace {

struct BannerCase
{
    std::string name;
    QString fiscaalPartner;
    QColor background;
    QString banner;
};

class BannerTest : public WindowFixture, public ::testing::WithParamInterface<BannerCase>
{
};

// The pixels of the colour from a column on, as one rectangle.
QRect extentOf(const QImage &image, const QColor &color, int fromX)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

} // namespace

TEST_P(BannerTest, ColoursTheToolBarAndWritesTheBannerAtItsPlace)
{
    const BannerCase &c = GetParam();
    db.exec("UPDATE Belplichtige SET FISCAAL_PARTNER = ? WHERE ID = ?",
            {c.fiscaalPartner, taxpayer});
    openWindow();
    auto *toolBar = find<BannerToolBar>("ToolBar");
    const QImage image = toolBar->grab().toImage();

    EXPECT_EQ(image.pixelColor(toolBar->width() / 2, 3), c.background);
    const QFontMetrics metrics(WindowFonts::sansSerif(WindowFonts::Point14));
    // Right of the three buttons, which scale with the window.
    const int buttonsEnd = find<QWidget>("SpeedButton3")->geometry().right() + 1;
    const QRect text = extentOf(image, Qt::black, buttonsEnd);
    const int right = toolBar->width() - metrics.horizontalAdvance(QLatin1Char('B'));
    EXPECT_LE(text.right(), right);
    EXPECT_GE(text.right(), right - metrics.horizontalAdvance(QLatin1Char('E')));
    EXPECT_GE(text.left(), right - metrics.horizontalAdvance(c.banner));
    EXPECT_GE(text.top(), toolBar->height() / 4);
    EXPECT_LE(text.top(), toolBar->height() / 4 + metrics.ascent() - metrics.capHeight() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Window, BannerTest,
    ::testing::Values(BannerCase{"UpperJ", "J", QColor(0xFF, 0xFF, 0x00),
                                 "BELASTINGPLICHTIGE & PARTNER"},
                      BannerCase{"LowerJ", "j", QColor(0xFF, 0x00, 0x00), "BELASTINGPLICHTIGE"},
                      BannerCase{"No", "N", QColor(0xFF, 0x00, 0x00), "BELASTINGPLICHTIGE"}),
    [](const auto &param) { return param.param.name; });

TEST_F(WindowFixture, HostWindowHiddenWhileTablesCannotOpenAndShownOnClose)
{
    db.exec("DROP TABLE Pga_Giften");
    QWidget host;
    host.show();
    openWindow(host.winId());
    EXPECT_FALSE(host.isVisible());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().front().startsWith("Fout bij openen tabellen \n\r"))
        << dialogs.texts().front().toStdString();
    EXPECT_TRUE(window->isVisible());

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
}
