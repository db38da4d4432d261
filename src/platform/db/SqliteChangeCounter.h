#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

struct sqlite3;

// Counts the rows changed in each table through one SQLite handle, for as long as it lives,
// and the transactions rolled back, which may have undone changes of any table.
class SqliteChangeCounter
{
public:
    explicit SqliteChangeCounter(sqlite3 *db);
    ~SqliteChangeCounter();
    SqliteChangeCounter(const SqliteChangeCounter &) = delete;
    SqliteChangeCounter &operator=(const SqliteChangeCounter &) = delete;

    qint64 changes(const QString &table) const;

private:
    static void count(void *counter, int, const char *, const char *table, long long);
    static void countRollback(void *counter);

    sqlite3 *m_db;
    QHash<QByteArray, qint64> m_changes; // by lower-case table name
    qint64 m_rollbacks = 0;
};
