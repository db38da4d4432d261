#include "support/KeyFilters.h"

#include "support/EIntOverflow.h"
#include "support/InplaceEditorGrid.h"

#include <cmath>

namespace {

constexpr char16_t Backspace = 8;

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
    // The upper-case form counts only where both forms are Latin-1 characters.
    if (key.unicode() <= 0xFF && upper.unicode() <= 0xFF)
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
