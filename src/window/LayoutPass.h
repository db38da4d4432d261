#pragma once

class DataGrid;
class QWidget;

// The steps of the gifts window's layout pass that work on single controls.

// Every label of the window gets one of the heights 18, 35 or 40: up to 20 pixels high 18,
// 21 to 35 high 35, 36 to 40 high 40; a higher label keeps its height.
void NormalizeLabelHeights(QWidget &window);

// The gift grid's columns from its width W before the pass (CAT 6 %, BEDRAG 12 %, rounded
// away from zero, OMSCHRIJVING the rest, never below 0), fitted to the grid; then the grid
// fills its page above the memo, which sits on the status bar, and keeps a margin of one
// pixel per 640 pixels of screen width on either side. Where the titles, the category or
// the widest amount (−100.000.000) would not fit, their columns take the room from the
// description's, and where that has too little, the fonts of the cells and titles shrink.
void LayoutGiftGrid(DataGrid &grid, QWidget &memo, const QWidget &statusBar);

// The columns exactly fill the part of the grid left of its vertical scroll bar: the
// difference is shared out evenly, a surplus rounded down, a shortage rounded up.
void FitGridColumns(DataGrid &grid);
