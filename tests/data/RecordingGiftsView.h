#pragma once

#include "data/GiftsView.h"

#include <QStringList>

// Stands in for the gifts window: writes down every request of the data module, in order,
// as one line each ("state Giften Tbl_Pga_Giften Edit", "column 0", "progress step").
class RecordingGiftsView : public GiftsView
{
public:
    void ShowTableState(StatusBarId statusBar, const Table &table) override;
    void setGiftGridColumn(int column) override;
    void focusGiftGrid() override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;
    void stepProgress() override;

    // The lines written down that start with prefix ("state", "column", "progress").
    QStringList calls(const QString &prefix) const;
    void clear() { m_calls.clear(); }

private:
    QStringList m_calls;
};
