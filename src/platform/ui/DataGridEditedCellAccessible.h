#pragma once

#include <QAccessibleWidget>
#include <memory>

class DataGrid;
class DataGridCellAccessible;

// The cell being edited, for a screen reader: the grid's viewport, which holds the cell
// editor, stands in the table at the edited cell's place with the editor as its one child,
// so the editor is read inside its cell, row and column.
class DataGridEditedCellAccessible
    : public QAccessibleWidget
    , public QAccessibleTableCellInterface
{
public:
    explicit DataGridEditedCellAccessible(QWidget *viewport);

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    DataGrid *grid() const;
    // The edited cell as any other cell, while the editor shows.
    std::unique_ptr<DataGridCellAccessible> place() const;
};
