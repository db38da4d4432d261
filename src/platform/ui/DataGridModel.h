#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

class Field;
class Table;

// The rows of a data source's table as a grid shows them: one row per record, one column
// per bound field, the display text of any row the view asks for.
class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataGridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    // The source's table when it is open, else nullptr.
    Table *table() const;
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // The field bound to a column, nullptr while the table is closed or has no such field.
    Field *field(int column) const;

    // The table's rows changed as a whole (rows read, added or removed, cursor moved).
    void refresh();
    // One field of the current record changed.
    void fieldChanged(const Field *field);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int tableRowCount() const;

    QPointer<DataSource> m_source;
    QList<GridColumn> m_columns;
    int m_rowCount = 0;
};
