#pragma once

class Table;

// The status bars of the window's three pages.
enum class StatusBarId { Giften, Aandeel, Totalen };

// What the data module asks of the gifts window. The window implements it; the data module
// works without one (nothing is shown then).
class GiftsView
{
public:
    virtual ~GiftsView() = default;

    virtual void ShowTableState(StatusBarId statusBar, const Table &table) = 0;
    virtual void setGiftGridColumn(int column) = 0;
    virtual void focusGiftGrid() = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressPosition(int position) = 0;
    virtual void stepProgress() = 0;
};
