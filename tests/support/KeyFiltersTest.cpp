/*
 * Checks the key filters for number fields, the capital put on a first letter, and rounding away
 * from zero. The key functions change the character in place, and a filter refuses a key by making
 * it the null character. The filters are run over a whole range of characters, so a character that
 * passes by mistake is noticed too. The rounding cases lie close to the 64-bit limits and rely on
 * a long double with at least 64 bits of precision.
 */
#include "support/KeyFilters.h"
#include "support/EIntOverflow.h"
#include "support/InplaceEditorGrid.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Every character up to U+017F against the set that must pass unchanged.
void expectPassesExactly(void (*filter)(QChar &), const QString &passing)
{
    for (char16_t c = 0; c < 0x180; ++c) {
        QChar key(c);
        filter(key);
        // A character outside the set must come back as null, not merely changed.
        const QChar expected = passing.contains(QChar(c)) ? QChar(c) : QChar();
        EXPECT_EQ(key, expected) << "character " << int(c);
    }
}

TEST(KeyFilters, WholeNumberPassesBackspacePercentApostropheMinusAndDigits)
{
    expectPassesExactly(FilterWholeNumberKey, QStringLiteral("\b%'-0123456789"));
}

TEST(KeyFilters, DecimalAlsoPassesCommaAndPoint)
{
    expectPassesExactly(FilterDecimalKey, QStringLiteral("\b%',-.0123456789"));
}

TEST(KeyFilters, TypingOneCommaFiveIntoAWholeNumberGivesFifteen)
{
    QString typed;
    for (QChar key : QStringLiteral("1,5")) {
        // Only the comma is dropped and the digit after it stays, so the result is 15, not 1 and
        // not 1.5.
        FilterWholeNumberKey(key);
        if (!key.isNull())
            typed += key;
    }
    EXPECT_EQ(typed, QStringLiteral("15"));
}

// Gives fixed answers to the two questions that CapitalizeFirstKey can ask of a grid.
struct Grid : InplaceEditorGrid
{
    bool editor;
    int caret;
    Grid(bool hasEditor, int caretAt)
        : editor(hasEditor)
        , caret(caretAt)
    {
    }
    bool hasInplaceEditor() const override { return editor; }
    int inplaceEditorSelectionStart() const override { return caret; }
};

TEST(KeyFilters, CapitalizeFirstKeyUpperCasesOnlyAtTheStartOfAnExistingEditor)
{
    // A capital needs both an editor and a caret at 0. The rows with caret 1 or 3 fail the second
    // condition, and the last two rows, at caret 0 without an editor, fail the first.
    const struct
    {
        bool editor;
        int caret;
        char16_t typed;
        char16_t expected;
    } cases[] = {
        {true, 0, u'g', u'G'},
        {true, 0, u'é', u'É'},
        {true, 0, u'G', u'G'},
        {true, 0, u'5', u'5'},
        {true, 0, u' ', u' '},
        {true, 0, 0, 0},
        // Where code page 1252 and Latin-1 differ: its capitals beyond Latin-1 count, and a
        // capital outside 1252 (of ß, µ or ƒ) does not.
        {true, 0, u'š', u'Š'},
        {true, 0, u'ÿ', u'Ÿ'},
        {true, 0, u'œ', u'Œ'},
        {true, 0, u'ž', u'Ž'},
        {true, 0, u'Š', u'Š'},
        {true, 0, u'Ÿ', u'Ÿ'},
        {true, 0, u'ß', u'ß'},
        {true, 0, u'µ', u'µ'},
        {true, 0, u'ƒ', u'ƒ'},
        {true, 0, u'ā', u'ā'},
        {true, 1, u'i', u'i'},
        {true, 3, u'é', u'é'},
        {true, 1, u'š', u'š'},
        {false, 0, u'g', u'g'},
        {false, 0, u'ÿ', u'ÿ'},
    };
    for (const auto &c : cases) {
        QChar key(c.typed);
        CapitalizeFirstKey(Grid(c.editor, c.caret), key);
        EXPECT_EQ(key, QChar(c.expected))
            << int(c.typed) << " editor " << c.editor << " caret " << c.caret;
    }
}

TEST(RoundAwayFromZero, RoundsEveryFractionAwayFromZero)
{
    // Any fraction counts, not just a half: 0.0001 gives 1 and -0.5 gives -1, while 4.0 stays 4.
    // The value 2^62 + 0.5 takes 64 bits of precision; in an ordinary double the half would be
    // lost and the expected 2^62 + 1 would not come out.
    const struct
    {
        long double x;
        qint64 expected;
    } cases[] = {
        {2.1L, 3},
        {-2.1L, -3},
        {4.0L, 4},
        {0.0L, 0},
        {-0.0L, 0},
        {0.0001L, 1},
        {-0.5L, -1},
        {0x1p62L + 0.5L, (qint64(1) << 62) + 1},
        {0x1p63L - 1.0L, std::numeric_limits<qint64>::max()},
        {-0x1p63L, std::numeric_limits<qint64>::min()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundAwayFromZero(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(RoundAwayFromZero, ResultsOutsideSixtyFourBitsOverflow)
{
    // 2^63 - 0.5 is itself below the limit but rounds up to 2^63, one more than the largest value,
    // so the check has to hold for the rounded result. At the other end -2^63 still fits and one
    // less does not. NaN compares false with every bound, so a check that only looks for values
    // beyond the limits would let it through.
    const long double cases[] = {0x1p63L,
                                 0x1p63L - 0.5L,
                                 -0x1p63L - 1.0L,
                                 1e30L,
                                 std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (const long double x : cases)
        EXPECT_THROW(RoundAwayFromZero(x), EIntOverflow) << static_cast<double>(x);
}

} // namespace
