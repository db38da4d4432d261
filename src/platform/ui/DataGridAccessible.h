#pragma once

#include <QAccessibleWidget>
#include <QHash>

class DataGrid;

// A data grid for a screen reader: a table of its titles and cells, numbered as the table
// view numbers them in its own accessibility events. While the cell editor shows, the
// edited cell's place holds the cell that contains it (see DataGridEditedCellAccessible).
class DataGridAccessible
    : public QAccessibleWidget
    , public QAccessibleTableInterface
{
public:
    explicit DataGridAccessible(DataGrid *grid);
    ~DataGridAccessible() override;

    // The factory for the grid and for its viewport.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    DataGrid *grid() const;
    void forgetChildren();

    mutable QHash<int, QAccessible::Id> m_children;
};
