/*
 * Checks what the window shows and does when it opens: the tool bar's colour and banner, the
 * hiding of the host window, and the behaviour when the tables cannot be opened. Each test changes
 * or damages the database before openWindow, because the window reads it while opening. The banner
 * is checked on a picture of the tool bar, the failures by the dialogs shown and by whether the
 * windows are visible.
 */
#include "WindowFixture.h"

#include "platform/ui/DataGrid.h"
#include "window/BannerToolBar.h"
#include "window/WindowFonts.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>

using StartUpTest = WindowFixture;

namespace {

struct BannerCase
{
    std::string name;
    QString fiscaalPartner;
    QColor background;
    QString banner;
};

class BannerTest
    : public WindowFixture
    , public ::testing::WithParamInterface<BannerCase>
{
};

// The pixels of the colour from a column on, as one rectangle.
QRect extentOf(const QImage &image, const QColor &color, int fromX)
{
    // Starts as a null rectangle, which |= replaces by the first pixel found. Without any match it
    // stays null with right() at -1, so the lower limit on the right edge fails. Only pixels of
    // exactly the colour count, not the blended edges of letters.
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

    // Row 3 lies near the top edge, above the banner, which starts a quarter of the way down.
    EXPECT_EQ(image.pixelColor(toolBar->width() / 2, 3), c.background);
    const QFontMetrics metrics(WindowFonts::sansSerif(WindowFonts::Point14));
    // Right of the three buttons, which scale with the window.
    const int buttonsEnd = find<QWidget>("SpeedButton3")->geometry().right() + 1;
    const QRect text = extentOf(image, Qt::black, buttonsEnd);
    // The banner ends one "B" before the right edge. The drawn ink may stop short of that by up to
    // an "E", as a letter is narrower than the room it takes.
    const int right = toolBar->width() - metrics.horizontalAdvance(QLatin1Char('B'));
    EXPECT_LE(text.right(), right);
    EXPECT_GE(text.right(), right - metrics.horizontalAdvance(QLatin1Char('E')));
    // The text may not start further left than the expected banner needs, so the longer banner in
    // place of the shorter one fails here.
    EXPECT_GE(text.left(), right - metrics.horizontalAdvance(c.banner));
    EXPECT_GE(text.top(), toolBar->height() / 4);
    // Capitals start below the top of their line by ascent less cap height; one more pixel allows
    // for rounding.
    EXPECT_LE(text.top(), toolBar->height() / 4 + metrics.ascent() - metrics.capHeight() + 1);
}

// Only the capital "J" gives the partner's banner and the yellow bar; "j" is treated like "N".
INSTANTIATE_TEST_SUITE_P(
    Window, BannerTest,
    ::testing::Values(BannerCase{"UpperJ", "J", QColor(0xFF, 0xFF, 0x00),
                                 "BELASTINGPLICHTIGE & PARTNER"},
                      BannerCase{"LowerJ", "j", QColor(0xFF, 0x00, 0x00), "BELASTINGPLICHTIGE"},
                      BannerCase{"No", "N", QColor(0xFF, 0x00, 0x00), "BELASTINGPLICHTIGE"}),
    [](const auto &param) { return param.param.name; });

TEST_F(StartUpTest, HostWindowHiddenWhileTablesCannotOpenAndShownOnClose)
{
    db.exec("DROP TABLE Pga_Giften");
    QWidget host;
    host.show();
    openWindow(host.winId());
    EXPECT_FALSE(host.isVisible());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().front().startsWith("Fout bij openen tabellen \n\r"))
        << dialogs.texts().front().toStdString();
    // The failed open leaves the window standing, with the host hidden behind it until the close
    // brings the host back.
    EXPECT_TRUE(window->isVisible());

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.isVisible());
}

namespace {

// The damage is done to the test's own database just before the window opens.
struct FailedOpenCase
{
    std::string name;
    std::function<void(TempDatabase &)> damage;
};

class FailedOpenTest
    : public WindowFixture
    , public ::testing::WithParamInterface<FailedOpenCase>
{
};

} // namespace

// Whatever the user does in a window whose tables did not open, the open's message stays the
// only one.
TEST_P(FailedOpenTest, ShowsOneMessageWhateverTheUserDoes)
{
    GetParam().damage(db);
    openWindow();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().startsWith("Fout bij openen tabellen \n\r"));
    window->DBGrid_Giften->setFocus();
    QCoreApplication::processEvents();
    // The keys try a new line, typing, moving, changing pages both ways and deleting. Digits are
    // given as characters because Qt's key codes for them equal their ASCII codes; the casts give
    // the list one type.
    for (int key : {int(Qt::Key_Insert), int('1'), int(Qt::Key_Return), int(Qt::Key_Down),
                    int(Qt::Key_PageDown), int('5'), int(Qt::Key_Tab), int(Qt::Key_PageDown),
                    int(Qt::Key_PageUp), int(Qt::Key_PageUp), int(Qt::Key_Delete)})
        press(key);
    press(Qt::Key_F12);
    EXPECT_EQ(dialogs.texts().size(), 1)
        << dialogs.texts().join("|").replace("\n", " ").toStdString();
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Window, FailedOpenTest,
    ::testing::Values(FailedOpenCase{"MissingTable",
                                     [](TempDatabase &db) { db.exec("DROP TABLE Pga_Giften"); }},
                      FailedOpenCase{"MissingTotalsTable",
                                     [](TempDatabase &db) { db.exec("DROP TABLE Tot_Pga"); }},
                      FailedOpenCase{"EmptyFile",
                                     [](TempDatabase &db) {
                                         // The connection is closed first, so that the file is not
                                         // cut to nothing while it is in use.
                                         db.raw().close();
                                         QFile::resize(db.file(), 0);
                                     }}),
    [](const auto &param) { return param.param.name; });
