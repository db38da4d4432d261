#pragma once

#include "platform/db/ResultRow.h"

struct sqlite3_stmt;

// The row an SQLite statement stands on, read the way Qt's SQLite driver reads it. A value
// stored as its field's kind keeps it is read straight into that kind, a text as SQLite's
// own bytes.
class SqliteResultRow final : public ResultRow
{
public:
    explicit SqliteResultRow(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }

    int columnCount() const override;
    QVariant value(int column) const override;
    std::optional<qint64> integerAt(int column) const override;
    void cellsOf(int first, std::span<const FieldKind> kinds, StoredCell *cells) const override;

private:
    sqlite3_stmt *m_statement;
};
