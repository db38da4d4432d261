#pragma once

#include <QAccessible>
#include <QPointer>

class DataGrid;

// One place of a data grid for a screen reader, numbered as the table view numbers them in
// its own accessibility events: the corner, a column title, a row's header or a data cell.
// A data cell reports the focus only while the grid itself holds the keyboard focus, so a
// grid on a page that does not show, or whose cell editor has the focus, gives no focus.
class DataGridCellAccessible
    : public QAccessibleInterface
    , public QAccessibleTableCellInterface
{
public:
    // row -1 is the title row and column -1 the row headers' column.
    DataGridCellAccessible(DataGrid *grid, int row, int column);

    // The place of a row and column among the grid's accessible children.
    static int logicalIndex(const DataGrid &grid, int row, int column);
    int logicalIndex() const;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QString titleText() const;

    QPointer<DataGrid> m_grid;
    int m_row;
    int m_column;
};
