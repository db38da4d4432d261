/*
 * Gives access to a query's current row without copying it, so the query must outlive this object.
 */
#include "platform/db/PostgresResultRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

PostgresResultRow::PostgresResultRow(const QSqlQuery &query)
    : m_query(query)
    , m_columns(query.record().count())
{
}

int PostgresResultRow::columnCount() const
{
    return m_columns;
}

QVariant PostgresResultRow::value(int column) const
{
    return m_query.value(column);
}
