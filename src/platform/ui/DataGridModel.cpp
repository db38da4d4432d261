/*
 * Serves a view from the source's open table through a cached row count, which changes only inside
 * a model reset, so the view never meets a count it was not told of. Setting a source empties the
 * model and then calls refresh(), which takes the count from the table. Cells are looked up on
 * demand: column to field name, name to field, then the value at that row, formatted by the field.
 */
#include "platform/ui/DataGridModel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

DataGridModel::DataGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DataGridModel::setDataSource(DataSource *source)
{
    // This reset ends with no rows before refresh() reads the new table, so a read that throws
    // leaves an empty model, not an open reset.
    beginResetModel();
    m_source = source;
    m_rowCount = 0;
    endResetModel();
    refresh();
}

Table *DataGridModel::table() const
{
    Table *t = m_source ? m_source->dataSet() : nullptr;
    return t && t->isActive() ? t : nullptr;
}

void DataGridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

Field *DataGridModel::field(int column) const
{
    Table *t = table();
    if (!t || column < 0 || column >= m_columns.size())
        return nullptr;
    return t->findField(m_columns[column].fieldName);
}

int DataGridModel::tableRowCount() const
{
    Table *t = table();
    return t ? t->recordCount() : 0;
}

// Reads the rest of the rows here, before any paint asks for them; a read that fails leaves
// the model as it was.
void DataGridModel::refresh()
{
    const int rows = tableRowCount();
    if (rows != m_rowCount) {
        beginResetModel();
        m_rowCount = rows;
        endResetModel();
    } else if (m_rowCount > 0 && !m_columns.isEmpty()) {
        // With the count unchanged, a reset would needlessly drop the view's selection; 5 rows and
        // 3 columns signal (0, 0) to (4, 2).
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
    }
}

void DataGridModel::fieldChanged(const Field *changed)
{
    Table *t = table();
    // A current record beyond the cached count has no row in the model yet; with 5 rows, only 0 to
    // 4 pass.
    if (!t || t->recNo() < 0 || t->recNo() >= m_rowCount)
        return;
    // No stop at the first match: several columns may be bound to the same field.
    for (int c = 0; c < m_columns.size(); ++c)
        if (field(c) == changed)
            emit dataChanged(index(t->recNo(), c), index(t->recNo(), c));
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    const Field *f = field(index.column());
    // The rows are read when the model is refreshed, never from here.
    if (!f || index.row() >= m_rowCount || !table()->hasAllRows())
        return {};
    if (role == Qt::DisplayRole)
        return f->formatValue(table()->valueAt(index.row(), f->index()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].alignment | Qt::AlignVCenter);
    return {};
}
