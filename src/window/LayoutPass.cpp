/*
 * Sizes the labels, the gift grid and the memo of the window after the design has placed them. The
 * grid's columns first get a share of its width, are then fitted to the room beside the scroll
 * bar, and last trade width among themselves so that the texts fit, with smaller fonts if need be.
 * Only then does the grid get its new size and the memo its new place. The status bar must already
 * be in its final place and the memo at its final height, since both are measured from.
 */
#include "window/LayoutPass.h"

#include "platform/ui/DataGrid.h"
#include "support/KeyFilters.h"
#include "window/TextRoom.h"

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
    return grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid.verticalScrollBar());
}

// A single border in 3-D look takes 4 pixels, a flat one 2.
int borderWidth(const DataGrid &grid)
{
    if (grid.frameShape() == QFrame::NoFrame)
        return 0;
    return grid.frameShadow() == QFrame::Plain ? 2 : 4;
}

// For example, a grid of 621 pixels with a scroll bar of 17, a hidden row header and a sunken
// frame has 621 - 17 - 4 = 600 left for its columns.
int availableWidth(const DataGrid &grid)
{
    int avail = grid.width() - scrollBarWidth(grid);
    if (!grid.verticalHeader()->isHidden())
        avail -= grid.showGrid() ? 12 : 11;
    return avail - borderWidth(grid);
}

// A cell's text starts 2 pixels from its left edge and ends 3 from its right.
constexpr int CellPadding = 5;

// What each column needs: its title with a space after it, so that no two titles run
// together; the category's digit and the widest amount with the cell's padding.
QList<int> textNeeds(const DataGrid &grid, const QFont &cellFont, const QFont &titleFont)
{
    const QFontMetrics cell(cellFont);
    const QFontMetrics title(titleFont);
    QList<int> needs;
    // Reads three columns without checking, so the caller must make sure that they are there.
    for (int c = 0; c < 3; ++c)
        needs.append(title.horizontalAdvance(grid.model()->headerData(c, Qt::Horizontal).toString()
                                             + QLatin1Char(' ')));
    needs[0] = std::max(needs[0], TextRoom::widest(cell, {QStringLiteral("1"), QStringLiteral("2")})
                                      + CellPadding);
    needs[2] = std::max(needs[2], TextRoom::widestAmount(cell) + CellPadding);
    return needs;
}

QFont withPixels(QFont font, int pixels)
{
    font.setPixelSize(std::max(TextRoom::MinimumPixels, pixels));
    return font;
}

// The category and amount columns take what they lack from the description's; where that
// cannot give it, the cells' and the titles' fonts become smaller together.
void makeRoomForTexts(DataGrid &grid)
{
    QHeaderView &header = *grid.horizontalHeader();
    const int cellPixels = QFontInfo(grid.font()).pixelSize();
    const int titlePixels = QFontInfo(header.font()).pixelSize();
    // The widths are read afresh in each round and written only in the last, so a failed try
    // leaves no trace in the grid. At the smallest size the widths are accepted even if the texts
    // still lack room, which ends the search.
    for (int pixels = cellPixels; pixels >= TextRoom::MinimumPixels; --pixels) {
        const QFont cell = withPixels(grid.font(), pixels);
        // Keeps the proportion of the two fonts, rounded down: titles of 15 pixels over cells of
        // 11 become 15 * 10 / 11 = 13 when the cells go to 10.
        const QFont title = withPixels(header.font(), titlePixels * pixels / cellPixels);
        QList<int> widths{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
        if (!TextRoom::widen(widths, textNeeds(grid, cell, title), 1)
            && pixels > TextRoom::MinimumPixels)
            continue;
        // If the texts fit at the first size, the fonts are left untouched.
        if (pixels != cellPixels) {
            grid.setFont(cell);
            header.setFont(title);
        }
        for (int c = 0; c < 3; ++c)
            grid.setColumnWidth(c, widths[c]);
        return;
    }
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
    // Set last because it is what the other two leave over: of 600 pixels they take 36 and 72, so
    // 492 remain.
    grid.setColumnWidth(1, std::max(0, width - grid.columnWidth(0) - grid.columnWidth(2)));
    FitGridColumns(grid);
    if (grid.columns().size() == 3)
        makeRoomForTexts(grid);

    const QWidget &page = *grid.parentWidget();
    // A screen 1920 pixels wide gives 1920 / 640 = 3, so the grid becomes 6 pixels narrower than
    // its page.
    const int margin = QGuiApplication::primaryScreen()->size().width() / 640;
    grid.resize(page.width() - 2 * margin, page.height() - memo.height() - statusBar.height() - 5);
    // The memo's bottom edge meets the top of the status bar: with the bar at 328 and a height of
    // 97 it moves to 231.
    memo.move(memo.x(), statusBar.y() - memo.height());
}

void FitGridColumns(DataGrid &grid)
{
    const int n = static_cast<int>(grid.columns().size());
    // Without columns the division below would be by zero.
    if (n == 0)
        return;
    // Visible grid lines take one pixel for each column.
    int total = grid.showGrid() ? n : 0;
    for (int c = 0; c < n; ++c)
        total += grid.columnWidth(c);
    const int avail = availableWidth(grid);
    // With three columns, 10 pixels to spare add 3 to each and leave 1 unused; 10 too many take
    // off 4 each, 12 in all. Either way the rounding keeps the columns from running under the
    // scroll bar, unless a column is stopped at 0.
    const int change = avail > total ? (avail - total) / n : -((total - avail + n - 1) / n);
    for (int c = 0; c < n; ++c)
        grid.setColumnWidth(c, std::max(0, grid.columnWidth(c) + change));
}
