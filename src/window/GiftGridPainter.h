#pragma once

#include <QColor>
#include <QString>

class Money;
struct GridCellPaint;

// The colours of the gift lines grid's data cells and the guidance text beside it. The
// current row stands out in blue while the gift lines are browsed and in grey while one is
// edited or inserted, its focused cell a shade darker; a negative amount is red outside the
// current row.
class GiftGridPainter
{
public:
    // Sets the colours of one data cell, given whether a gift line is being edited or
    // inserted.
    static void colour(GridCellPaint &cell, bool giftLineEditing);
    // The threshold line, then the hint lines of the selected column, one per line.
    static QString guidance(Money threshold, int selectedColumn);

    static const QColor BrowseRow;
    static const QColor BrowseFocusedCell;
    static const QColor EditRow;
    static const QColor EditFocusedCell;
    static const QColor NegativeAmount;
};
