/*
 * Describes one place of the grid from a fixed row and column, reading text, position and state
 * from the live grid and model at each call. Nothing is cached, so a changed value or a scrolled
 * view shows at once. The grid is held by a guarded pointer and the model can shrink, so the
 * methods that read the model or the geometry check for both first. Row or column -1 marks the
 * titles, and both together the corner.
 */
#include "platform/ui/DataGridCellAccessible.h"

#include "platform/ui/DataGrid.h"

#include <QHeaderView>

DataGridCellAccessible::DataGridCellAccessible(DataGrid *grid, int row, int column)
    : m_grid(grid)
    , m_row(row)
    , m_column(column)
{
}

// The table view's own numbering: row by row, the title row and the row headers' column
// first, whether the headers show or not.
int DataGridCellAccessible::logicalIndex(const DataGrid &grid, int row, int column)
{
    // Both -1 values shift up by one, so the corner is 0. With 3 columns, row 0 and column 1 give
    // 1 * 4 + 1 + 1 = 6.
    return (row + 1) * (grid.model()->columnCount() + 1) + column + 1;
}

int DataGridCellAccessible::logicalIndex() const
{
    return m_grid ? logicalIndex(*m_grid, m_row, m_column) : -1;
}

bool DataGridCellAccessible::isValid() const
{
    // Just the upper bounds are tested. A title's -1 is below even a count of 0, so the column
    // titles stay valid in an empty table.
    return m_grid && m_row < m_grid->model()->rowCount()
           && m_column < m_grid->model()->columnCount();
}

QAccessibleInterface *DataGridCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_grid);
}

QAccessible::Role DataGridCellAccessible::role() const
{
    if (m_row < 0)
        return m_column < 0 ? QAccessible::Pane : QAccessible::ColumnHeader;
    return m_column < 0 ? QAccessible::RowHeader : QAccessible::Cell;
}

QString DataGridCellAccessible::titleText() const
{
    // Expects exactly one of row and column to be -1; text() has turned the corner away by its
    // Pane role.
    if (m_column >= 0)
        return m_grid->model()->headerData(m_column, Qt::Horizontal).toString();
    return m_grid->model()->headerData(m_row, Qt::Vertical).toString();
}

// Titles are read as the header shows them, cells as the grid paints them.
QString DataGridCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid() || role() == QAccessible::Pane)
        return QString();
    if (m_row < 0 || m_column < 0)
        return titleText();
    return m_grid->model()->index(m_row, m_column).data(Qt::DisplayRole).toString();
}

QRect DataGridCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QHeaderView *titles = m_grid->horizontalHeader();
    const QHeaderView *rows = m_grid->verticalHeader();
    // Header positions and visualRect() are relative to their own widgets and are moved to screen
    // coordinates here. The corner matches no branch and keeps the empty rectangle.
    QRect r;
    if (m_row < 0 && m_column >= 0)
        r = QRect(titles->mapToGlobal(QPoint(titles->sectionViewportPosition(m_column), 0)),
                  QSize(titles->sectionSize(m_column), titles->height()));
    else if (m_row >= 0 && m_column < 0)
        r = QRect(rows->mapToGlobal(QPoint(0, rows->sectionViewportPosition(m_row))),
                  QSize(rows->width(), rows->sectionSize(m_row)));
    else if (m_row >= 0)
        r = m_grid->visualRect(m_grid->model()->index(m_row, m_column))
                .translated(m_grid->viewport()->mapToGlobal(QPoint(0, 0)));
    return r;
}

QAccessible::State DataGridCellAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (m_row < 0 || m_column < 0) {
        const QHeaderView *header = m_row < 0 ? m_grid->horizontalHeader()
                                              : m_grid->verticalHeader();
        s.invisible = !header->isVisible() || (m_row < 0 && m_column < 0);
        return s;
    }
    const QRect shown(m_grid->viewport()->mapToGlobal(QPoint(0, 0)), m_grid->viewport()->size());
    // Both rectangles are in screen coordinates. A cell scrolled out of the viewport does not
    // intersect it and counts as invisible, while a partly shown one is visible.
    s.invisible = !m_grid->isVisible() || !shown.intersects(rect());
    s.focusable = true;
    s.focused = m_grid->hasFocus() && m_grid->currentIndex().row() == m_row
                && m_grid->currentIndex().column() == m_column;
    return s;
}

void *DataGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QList<QAccessibleInterface *> DataGridCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface *grid = parent();
    // A destroyed grid gives a null parent, so this test also protects the use of m_grid below.
    if (!grid || m_row < 0 || m_column < 0)
        return {};
    return {grid->child(logicalIndex(*m_grid, -1, m_column))};
}

QList<QAccessibleInterface *> DataGridCellAccessible::rowHeaderCells() const
{
    QAccessibleInterface *grid = parent();
    // isHidden() tells whether the header itself was hidden, so a grid on a page that does not
    // show still names its row headers.
    if (!grid || m_row < 0 || m_column < 0 || m_grid->verticalHeader()->isHidden())
        return {};
    return {grid->child(logicalIndex(*m_grid, m_row, -1))};
}
