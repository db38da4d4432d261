#pragma once

#include "platform/db/ResultRow.h"

class QSqlQuery;

// The row a query of Qt's PostgreSQL driver stands on.
class PostgresResultRow final : public ResultRow
{
public:
    // Of a query that has run.
    explicit PostgresResultRow(const QSqlQuery &query);

    int columnCount() const override;
    QVariant value(int column) const override;

private:
    const QSqlQuery &m_query;
    int m_columns;
};
