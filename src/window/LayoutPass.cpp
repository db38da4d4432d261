#include "window/LayoutPass.h"

#include "platform/ui/DataGrid.h"
#include "support/KeyFilters.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

int normalizedLabelHeight(int height)
{
    if (height <= 20)
        return 18;
    if (height <= 35)
        return 35;
    if (height <= 40)
        return 40;
    return height;
}

int scrollBarWidth(const DataGrid &grid)
{
    return grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                     grid.verticalScrollBar());
}

// A single border in 3-D look takes 4 pixels, a flat one 2.
int borderWidth(const DataGrid &grid)
{
    if (grid.frameShape() == QFrame::NoFrame)
        return 0;
    return grid.frameShadow() == QFrame::Plain ? 2 : 4;
}

int availableWidth(const DataGrid &grid)
{
    int avail = grid.width() - scrollBarWidth(grid);
    if (!grid.verticalHeader()->isHidden())
        avail -= grid.showGrid() ? 12 : 11;
    return avail - borderWidth(grid);
}

} // namespace

void NormalizeLabelHeights(QWidget &window)
{
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        (*it)->resize((*it)->width(), normalizedLabelHeight((*it)->height()));
}

void LayoutGiftGrid(DataGrid &grid, QWidget &memo, const QWidget &statusBar)
{
    const int width = grid.width();
    const auto share = [width](double part) {
        return static_cast<int>(RoundAwayFromZero(part * width));
    };
    grid.setColumnWidth(0, share(0.06));
    grid.setColumnWidth(2, share(0.12));
    grid.setColumnWidth(1, std::max(0, width - grid.columnWidth(0) - grid.columnWidth(2)));
    FitGridColumns(grid);

    const QWidget &page = *grid.parentWidget();
    const int margin = QGuiApplication::primaryScreen()->size().width() / 640;
    grid.resize(page.width() - 2 * margin,
                page.height() - memo.height() - statusBar.height() - 5);
    memo.move(memo.x(), statusBar.y() - memo.height());
}

void FitGridColumns(DataGrid &grid)
{
    const int n = static_cast<int>(grid.columns().size());
    if (n == 0)
        return;
    int total = grid.showGrid() ? n : 0;
    for (int c = 0; c < n; ++c)
        total += grid.columnWidth(c);
    const int avail = availableWidth(grid);
    const int change = avail > total ? (avail - total) / n : -((total - avail + n - 1) / n);
    for (int c = 0; c < n; ++c)
        grid.setColumnWidth(c, std::max(0, grid.columnWidth(c) + change));
}
