/*
 * Lets the grid's viewport stand in for the cell being edited, with the cell editor as its single
 * child. Each answer is fetched through place(), which asks the grid for the edited index and
 * builds a short-lived ordinary cell for it. One interface can therefore follow the editor from
 * cell to cell without keeping a position. While the editor is hidden there is no place, and the
 * methods return empty values, -1 or an invisible state.
 */
#include "platform/ui/DataGridEditedCellAccessible.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridCellAccessible.h"
#include "platform/ui/DataGridInplaceEdit.h"

DataGridEditedCellAccessible::DataGridEditedCellAccessible(QWidget *viewport)
    : QAccessibleWidget(viewport, QAccessible::Cell)
{
}

DataGrid *DataGridEditedCellAccessible::grid() const
{
    return qobject_cast<DataGrid *>(widget()->parentWidget());
}

// The caller owns the cell, which is not registered with Qt and is gone when the calling method
// returns. Null means that there is no grid or no edited cell.
std::unique_ptr<DataGridCellAccessible> DataGridEditedCellAccessible::place() const
{
    DataGrid *g = grid();
    const QModelIndex edited = g ? g->editedIndex() : QModelIndex();
    if (!edited.isValid())
        return nullptr;
    return std::make_unique<DataGridCellAccessible>(g, edited.row(), edited.column());
}

QAccessibleInterface *DataGridEditedCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(grid());
}

int DataGridEditedCellAccessible::childCount() const
{
    return place() ? 1 : 0;
}

QAccessibleInterface *DataGridEditedCellAccessible::child(int index) const
{
    // A non-null place() also proves that grid() is not null, which the next call relies on.
    if (index != 0 || !place())
        return nullptr;
    return QAccessible::queryAccessibleInterface(grid()->inplaceEditor());
}

int DataGridEditedCellAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const DataGrid *g = grid();
    return child && g && place() && child->object() == g->inplaceEditor() ? 0 : -1;
}

QAccessibleInterface *DataGridEditedCellAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *editor = child(0);
    // child(0) is null while the editor is hidden. A point inside the cell but outside the editor
    // gives nullptr too.
    return editor && editor->rect().contains(x, y) ? editor : nullptr;
}

QString DataGridEditedCellAccessible::text(QAccessible::Text t) const
{
    const auto cell = place();
    return cell ? cell->text(t) : QString();
}

QRect DataGridEditedCellAccessible::rect() const
{
    const auto cell = place();
    // The viewport's own rectangle would cover all the data cells, so the edited cell's is given
    // instead.
    return cell ? cell->rect() : QRect();
}

QAccessible::State DataGridEditedCellAccessible::state() const
{
    const auto cell = place();
    if (cell)
        return cell->state();
    QAccessible::State s;
    s.invisible = true;
    return s;
}

void *DataGridEditedCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QList<QAccessibleInterface *> DataGridEditedCellAccessible::columnHeaderCells() const
{
    const auto cell = place();
    // The list outlives the temporary cell safely, since the header interfaces in it come from the
    // grid's registered children.
    return cell ? cell->columnHeaderCells() : QList<QAccessibleInterface *>();
}

QList<QAccessibleInterface *> DataGridEditedCellAccessible::rowHeaderCells() const
{
    const auto cell = place();
    return cell ? cell->rowHeaderCells() : QList<QAccessibleInterface *>();
}

int DataGridEditedCellAccessible::columnIndex() const
{
    const auto cell = place();
    return cell ? cell->columnIndex() : -1;
}

int DataGridEditedCellAccessible::rowIndex() const
{
    const auto cell = place();
    return cell ? cell->rowIndex() : -1;
}
