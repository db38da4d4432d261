/*
 * Presents the grid as a table whose titles and cells are numbered children. A child's number
 * gives its row and column, and its interface is built on first request, registered with Qt and
 * remembered by id, so later requests return the same object. The cell under the open editor is
 * answered by the viewport's interface instead. Since the numbers depend on the column count, the
 * remembered ids are dropped when the model's shape changes.
 */
#include "platform/ui/DataGridAccessible.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridCellAccessible.h"
#include "platform/ui/DataGridEditedCellAccessible.h"

#include <QHeaderView>

DataGridAccessible::DataGridAccessible(DataGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

DataGridAccessible::~DataGridAccessible()
{
    forgetChildren();
}

// Qt calls the factory with class names from the object's own class up through its base classes.
// Many widgets reach "QWidget", so the viewport is recognised by comparing it with its parent
// grid's viewport; nullptr leaves the object to other factories.
QAccessibleInterface *DataGridAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("DataGrid"))
        return new DataGridAccessible(static_cast<DataGrid *>(object));
    auto *grid = qobject_cast<DataGrid *>(object->parent());
    if (className == QLatin1String("QWidget") && grid && grid->viewport() == object)
        return new DataGridEditedCellAccessible(grid->viewport());
    return nullptr;
}

DataGrid *DataGridAccessible::grid() const
{
    return static_cast<DataGrid *>(widget());
}

void DataGridAccessible::forgetChildren()
{
    // Registered interfaces live in Qt's cache, so they have to be deleted there by id; clearing
    // the hash alone would leave them behind.
    for (QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

int DataGridAccessible::childCount() const
{
    return (rowCount() + 1) * (columnCount() + 1);
}

QAccessibleInterface *DataGridAccessible::child(int index) const
{
    const int columns = columnCount() + 1;
    if (index < 0 || index >= childCount())
        return nullptr;
    // Undoes logicalIndex(): with 3 columns a line holds 4 places, so index 6 gives row 6 / 4 - 1
    // = 0 and column 6 % 4 - 1 = 1.
    const int row = index / columns - 1;
    const int column = index % columns - 1;
    const QModelIndex edited = grid()->editedIndex();
    // Tested before the remembered cells, as this place may already have an ordinary cell, which
    // is returned again once the editor hides.
    if (edited.isValid() && edited.row() == row && edited.column() == column)
        return QAccessible::queryAccessibleInterface(grid()->viewport());
    if (const auto known = m_children.constFind(index); known != m_children.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *cell = new DataGridCellAccessible(grid(), row, column);
    m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int DataGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == grid()->viewport()) {
        const QModelIndex edited = grid()->editedIndex();
        return edited.isValid()
                   ? DataGridCellAccessible::logicalIndex(*grid(), edited.row(), edited.column())
                   : -1;
    }
    const auto *cell = dynamic_cast<const DataGridCellAccessible *>(child);
    // A cell of another grid has a different parent and gets -1.
    return cell && cell->parent() == this ? cell->logicalIndex() : -1;
}

QAccessibleInterface *DataGridAccessible::childAt(int x, int y) const
{
    const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grid()->indexAt(at);
    if (!index.isValid() || !grid()->viewport()->rect().contains(at))
        return nullptr;
    return cellAt(index.row(), index.column());
}

void *DataGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *DataGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(DataGridCellAccessible::logicalIndex(*grid(), row, column));
}

QString DataGridAccessible::columnDescription(int column) const
{
    return grid()->model()->headerData(column, Qt::Horizontal).toString();
}

QString DataGridAccessible::rowDescription(int row) const
{
    return grid()->model()->headerData(row, Qt::Vertical).toString();
}

int DataGridAccessible::columnCount() const
{
    return grid()->model()->columnCount();
}

int DataGridAccessible::rowCount() const
{
    return grid()->model()->rowCount();
}

// Rows or columns come or go: the places are numbered anew.
void DataGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // With 3 columns index 6 is row 0, column 1, but with 4 it is row 0, column 0, so a remembered
    // cell would answer for the wrong place.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetChildren();
}
