/*
 * Paints a data cell in a fixed order: work out the default colours, let the grid's hook change
 * them, then fill, write the text and draw the row line. The current row comes from the table's
 * cursor and the current column from the grid, not from the view's selection state.
 */
#include "platform/ui/DataGridDelegate.h"

#include "platform/Guard.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridCellPaint.h"

#include <QPainter>
#include <QStyle>

DataGridDelegate::DataGridDelegate(DataGrid &grid)
    : QStyledItemDelegate(&grid)
    , m_grid(grid)
{
}

void DataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    Table *table = m_grid.table();
    Field *field = m_grid.columnField(index.column());
    // Without an open table, a field for the column and all rows at hand, the cell description
    // below cannot be filled in, so the standard painting takes over and the hook is not called.
    if (!table || !field || !table->hasAllRows()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool current = index.row() == table->recNo();
    const bool selected = current && index.column() == m_grid.selectedIndex();
    const QPalette &palette = m_grid.palette();
    const bool rowLine = m_grid.horizontalLinesOnly();
    // With row lines the cell handed to the hook is one pixel shorter: of a cell 20 pixels high at
    // top 0, rows 0 to 18 are filled and row 19 is left for the line.
    GridCellPaint cell{*painter,
                       option.rect.adjusted(0, 0, 0, rowLine ? -1 : 0),
                       *table,
                       index.row(),
                       index.column(),
                       field,
                       current,
                       selected,
                       selected && m_grid.holdsFocus(),
                       palette.color(selected ? QPalette::Highlight : QPalette::Base),
                       palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                       option.font};
    // Has to run before the fill, which reads the background the hook may have set, as the text
    // does its colour and font.
    if (m_grid.onDrawColumnCell)
        Guard::runPainting(&m_grid, [&] { m_grid.onDrawColumnCell(cell); });

    painter->save();
    painter->fillRect(cell.rect, cell.background);
    painter->setPen(cell.text);
    painter->setFont(cell.font);
    const Qt::Alignment horizontal = m_grid.columns()[index.column()].alignment
                                     & Qt::AlignHorizontal_Mask;
    painter->drawText(cell.rect.adjusted(2, 2, -3, 0), horizontal | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    if (rowLine) {
        const auto line = m_grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option,
                                                    &m_grid);
        // The style hint is an integer holding an ARGB colour, so it is cast to QRgb. The line
        // uses option.rect because cell.rect was made without the bottom pixel row.
        painter->setPen(QColor::fromRgba(static_cast<QRgb>(line)));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
}
