#include "platform/db/SqliteChangeCounter.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Deleting every row of a table at once would bypass the update hook; asked to ignore the
// delete, SQLite deletes the rows one by one instead.
int deleteRowByRow(void *, int action, const char *, const char *, const char *, const char *)
{
    return action == SQLITE_DELETE ? SQLITE_IGNORE : SQLITE_OK;
}

} // namespace

SqliteChangeCounter::SqliteChangeCounter(sqlite3 *db)
    : m_db(db)
{
    sqlite3_update_hook(m_db, count, this);
    sqlite3_rollback_hook(m_db, countRollback, this);
    sqlite3_set_authorizer(m_db, deleteRowByRow, nullptr);
}

SqliteChangeCounter::~SqliteChangeCounter()
{
    sqlite3_update_hook(m_db, nullptr, nullptr);
    sqlite3_rollback_hook(m_db, nullptr, nullptr);
}

// Asked at every read of a table: its key is made as count makes it, without allocating.
qint64 SqliteChangeCounter::changes(const QString &table) const
{
    QVarLengthArray<char, 96> key(3 * table.size());
    char *const end = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(key.data(), table);
    std::transform(key.data(), end, key.data(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    // Both only grow: any change or rollback gives a table another number.
    return m_changes.value(QByteArray::fromRawData(key.data(), end - key.data())) + m_rollbacks;
}

void SqliteChangeCounter::count(void *counter, int, const char *, const char *table, long long)
{
    ++static_cast<SqliteChangeCounter *>(counter)->m_changes[QByteArray(table).toLower()];
}

void SqliteChangeCounter::countRollback(void *counter)
{
    ++static_cast<SqliteChangeCounter *>(counter)->m_rollbacks;
}
