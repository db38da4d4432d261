#pragma once

#include <QStyledItemDelegate>

class DataGrid;

// Paints a data grid's data cells: the grid's cell-paint hook sets the colours and the font,
// then the cell is filled and its text written, 2 pixels below the top and 2 from the left
// edge (3 from the right edge when right-aligned). A grid of horizontal lines only gets its
// row line along each cell's bottom.
class DataGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DataGridDelegate(DataGrid &grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    DataGrid &m_grid;
};
