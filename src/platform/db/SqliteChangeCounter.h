#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>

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

    // The key of a table named lately, in the place of its name's storage. The name is kept,
    // so its storage is never reused for another: a name sharing it is the same name.
    struct Named
    {
        QString table;
        QByteArray key;
    };
    const QByteArray &keyOf(const QString &table) const;

    sqlite3 *m_db;
    QHash<QByteArray, qint64> m_changes; // by lower-case table name
    mutable std::array<Named, 16> m_named;
    qint64 m_rollbacks = 0;
};
