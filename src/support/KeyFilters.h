#pragma once

#include <QChar>
#include <QtGlobal>

class InplaceEditorGrid;

// The filters work on one typed character in place: it passes, is replaced, or is swallowed
// by turning it into the null character, which the control then ignores.

// Passes backspace, "%", "'", "-" and "0" to "9".
void FilterWholeNumberKey(QChar &key);
// Passes what FilterWholeNumberKey passes, and "," and ".".
void FilterDecimalKey(QChar &key);
// Upper-cases (under the rules of code page 1252) the first character typed into the grid's cell editor:
// only when the editor exists and its caret is at position 0.
void CapitalizeFirstKey(const InplaceEditorGrid &grid, QChar &key);

// x rounded away from zero to a whole number (2.1 gives 3, -2.1 gives -3, 4.0 gives 4);
// EIntOverflow when that is outside the 64-bit signed range.
qint64 RoundAwayFromZero(long double x);
