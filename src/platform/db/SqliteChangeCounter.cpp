#include "platform/db/SqliteChangeCounter.h"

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

qint64 SqliteChangeCounter::changes(const QString &table) const
{
    // Both only grow: any change or rollback gives a table another number.
    return m_changes.value(keyOf(table)) + m_rollbacks;
}

// Asked at every read of a table, by the few names the tables keep: made as count makes it
// once for each.
const QByteArray &SqliteChangeCounter::keyOf(const QString &table) const
{
    Named &named = m_named[(reinterpret_cast<quintptr>(table.constData()) >> 4) % m_named.size()];
    if (named.table.constData() == table.constData() && named.table.size() == table.size()
        && !named.key.isNull())
        return named.key;
    QByteArray key = table.toUtf8();
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    named = {table, key};
    return named.key;
}

void SqliteChangeCounter::count(void *counter, int, const char *, const char *table, long long)
{
    ++static_cast<SqliteChangeCounter *>(counter)->m_changes[QByteArray(table).toLower()];
}

void SqliteChangeCounter::countRollback(void *counter)
{
    ++static_cast<SqliteChangeCounter *>(counter)->m_rollbacks;
}
