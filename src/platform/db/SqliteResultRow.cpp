#include "platform/db/SqliteResultRow.h"

#include <sqlite3.h>

int SqliteResultRow::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

// A null is a null text.
QVariant SqliteResultRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(
                                     sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
}

std::optional<qint64> SqliteResultRow::integerAt(int column) const
{
    sqlite3_value *read = sqlite3_column_value(m_statement, column);
    if (sqlite3_value_type(read) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(read);
}

namespace {

// The column's value is read through the statement's own copy once, not through a call per
// part (type, value, length) that each takes the connection's mutex: a connection is used by
// one thread only. False where the value is not stored as the kind keeps it.
bool readAsStored(sqlite3_stmt *statement, int column, FieldKind kind, StoredCell &cell)
{
    sqlite3_value *read = sqlite3_column_value(statement, column);
    const int type = sqlite3_value_type(read);
    if (type == SQLITE_NULL) {
        cell = {};
        return true;
    }
    switch (kind) {
    case FieldKind::AutoIncrement:
    case FieldKind::Integer:
        if (type != SQLITE_INTEGER)
            return false;
        cell = StoredCell::ofInteger(sqlite3_value_int64(read));
        return true;
    case FieldKind::Money:
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return false;
        cell = StoredCell::ofReal(sqlite3_value_double(read));
        return true;
    case FieldKind::Text:
        if (type != SQLITE_TEXT)
            return false;
        cell = StoredCell::ofText(
            {reinterpret_cast<const char *>(sqlite3_value_text(read)), sqlite3_value_bytes(read)});
        return true;
    }
    return false;
}

} // namespace

void SqliteResultRow::cellsOf(int first, std::span<const FieldKind> kinds, StoredCell *cells) const
{
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int column = first + static_cast<int>(i);
        if (!readAsStored(m_statement, column, kinds[i], cells[i]))
            cells[i] = converted(column, kinds[i], i);
    }
}
