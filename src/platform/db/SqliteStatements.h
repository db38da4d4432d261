#pragma once

#include "platform/db/EngineError.h"
#include "platform/db/ResultRow.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>

struct sqlite3;
struct sqlite3_stmt;

// Runs statements on SQLite's own handle, without Qt's row handling, binding and reading
// values the way Qt's SQLite driver does. Each statement stays prepared, by its text, while
// this object lives; one that fails is prepared anew next time, in case the schema changed.
// Failures throw EngineError with SQLite's text and Qt's note; a file SQLite finds damaged
// throws the alias's open error instead, whatever the statement had read or changed.
class SqliteStatements
{
public:
    SqliteStatements(sqlite3 *db, const QString &aliasName);
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements &) = delete;
    SqliteStatements &operator=(const SqliteStatements &) = delete;

    // Hands each row to the reader when given (else steps once); returns the number of rows
    // the statement changed.
    int run(const QString &sql, const QVariantList &values, const ResultRowReader *reader);
    // True once a statement found the file damaged.
    bool foundDamage() const { return m_foundDamage; }

private:
    sqlite3_stmt *prepared(const QString &sql);
    // Drops a statement that failed, so its text is prepared anew.
    void forget(const QString &sql, sqlite3_stmt *statement);
    EngineError failure(int rc);

    // A statement run lately with the text it was found by, in the place of the text's
    // storage. The text is kept, so its storage is never reused for another: a text sharing it
    // is the same text, found without hashing or comparing it.
    struct Recent
    {
        QString sql;
        sqlite3_stmt *statement = nullptr;
    };

    sqlite3 *m_db;
    QString m_aliasName;
    bool m_foundDamage = false;
    QHash<QString, sqlite3_stmt *> m_statements;
    std::array<Recent, 64> m_recent;
};
