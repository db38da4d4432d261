#include "support/KeyFilters.h"

#include "support/EIntOverflow.h"
#include "support/InplaceEditorGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr char16_t Backspace = 8;

// The letters code page 1252 has beyond Latin-1 (its other additions are punctuation).
constexpr char16_t Letters1252BeyondLatin1[] = {u'Š', u'š', u'Œ', u'œ', u'Ž', u'ž', u'Ÿ', u'ƒ'};

bool isIn1252(char16_t c)
{
    if (c <= 0xFF)
        return c < 0x80 || c >= 0xA0;
    return std::ranges::find(Letters1252BeyondLatin1, c) != std::end(Letters1252BeyondLatin1);
}

bool isWholeNumberKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == Backspace || c == u'%' || c == u'\'' || c == u'-' || (c >= u'0' && c <= u'9');
}

} // namespace

void FilterWholeNumberKey(QChar &key)
{
    if (!isWholeNumberKey(key))
        key = QChar();
}

void FilterDecimalKey(QChar &key)
{
    if (!isWholeNumberKey(key) && key != u',' && key != u'.')
        key = QChar();
}

void CapitalizeFirstKey(const InplaceEditorGrid &grid, QChar &key)
{
    if (!grid.hasInplaceEditor() || grid.inplaceEditorSelectionStart() != 0)
        return;
    const QChar upper = key.toUpper();
    // The upper-case form counts only where both forms are characters of code page 1252.
    if (isIn1252(key.unicode()) && isIn1252(upper.unicode()))
        key = upper;
}

qint64 RoundAwayFromZero(long double x)
{
    const long double whole = std::trunc(x);
    const long double result = whole == x ? whole : whole + (x > 0 ? 1 : -1);
    // Both bounds are exact in long double; NaN fails the test too.
    if (!(result >= -0x1p63L && result < 0x1p63L))
        throw EIntOverflow();
    return static_cast<qint64>(result);
}
