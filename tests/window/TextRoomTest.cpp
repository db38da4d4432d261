#include "window/TextRoom.h"
#include "window/WindowFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

struct CappedCase
{
    const char *name;
    int largestFitting; // every size up to this one fits
    int guess;          // 0: none
    int expected;
};

class TextRoomCapped : public ::testing::TestWithParam<CappedCase>
{
};

constexpr int Full = 20;

} // namespace

// Whatever the guess (none, right, too large, too small, out of range), the font is the
// largest size that fits, the font itself where it fits, and never below the smallest size.
TEST_P(TextRoomCapped, TakesTheLargestSizeThatFits)
{
    const CappedCase &c = GetParam();
    const QFont font = WindowFonts::sansSerif(Full, true);
    ASSERT_EQ(QFontInfo(font).pixelSize(), Full);
    const QFont capped = TextRoom::capped(
        font, [&](const QFont &smaller) { return smaller.pixelSize() <= c.largestFitting; },
        c.guess);
    EXPECT_EQ(capped.pixelSize(), c.expected);
    EXPECT_EQ(capped.bold(), font.bold());
    EXPECT_EQ(capped.family(), font.family());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRoomCapped,
    ::testing::Values(CappedCase{"FitsAsItIs", Full, 12, Full}, CappedCase{"NoGuess", 16, 0, 16},
                      CappedCase{"RightGuess", 16, 16, 16}, CappedCase{"GuessTooSmall", 16, 9, 16},
                      CappedCase{"GuessTooLarge", 16, 19, 16},
                      CappedCase{"GuessAboveTheFont", 16, 40, 16},
                      CappedCase{"OneBelowTheFont", Full - 1, 7, Full - 1},
                      CappedCase{"JustAboveTheSmallest", TextRoom::MinimumPixels + 1, 15,
                                 TextRoom::MinimumPixels + 1},
                      CappedCase{"NothingFits", 0, 12, TextRoom::MinimumPixels},
                      CappedCase{"NothingFitsGuessAtTheSmallest", 0, TextRoom::MinimumPixels,
                                 TextRoom::MinimumPixels}),
    [](const ::testing::TestParamInfo<CappedCase> &param) { return param.param.name; });
