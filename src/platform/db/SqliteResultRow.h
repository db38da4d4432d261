#pragma once

#include "platform/db/ResultRow.h"

#include <vector>

struct sqlite3_stmt;

// The row an SQLite statement stands on, read the way Qt's SQLite driver reads it. A value
// stored as its field's kind keeps it is read straight into that kind. A text equal to the
// one the column held in the row before shares that row's string: categories, declarants and
// repeated descriptions are then made once per read, not once per row.
class SqliteResultRow final : public ResultRow
{
public:
    explicit SqliteResultRow(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }

    int columnCount() const override;
    QVariant value(int column) const override;
    QVariant valueOf(int column, FieldKind kind) const override;

private:
    QString text(int column) const;

    sqlite3_stmt *m_statement;
    mutable std::vector<QString> m_lastText; // per column, once a text was read
};
