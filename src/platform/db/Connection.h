#pragma once

#include "platform/db/AliasFile.h"
#include "platform/db/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class EngineError;
class QSqlError;
class QSqlQuery;
struct ConnectionCache;
struct sqlite3_stmt;

// A column of a stored table with its declared type.
struct StoredColumn
{
    QString name;
    QString type;
};

// The rows a statement returned, each with its columns in the order selected.
using SqlRows = QList<QVariantList>;

// The engine's connection to one alias's database. Connections are opened on first use and
// kept under a name of their own (never Qt's default connection, which a host may use).
class Connection
{
public:
    // Throws EngineError for an unknown alias, a missing database file or a server that
    // cannot be reached.
    static Connection forAlias(const QString &alias);
    // Closes every connection the engine opened; the next use opens them anew.
    static void closeAll();
    // Statements executed through the engine since the process started.
    static qint64 statementCount();

    const AliasInfo &alias() const { return m_alias; }
    // False once the connection was closed (closeAll) or the server ended it; a holder of
    // this object then asks forAlias again.
    bool isUsable() const;
    QSqlDatabase database() const;
    // True while a transaction of this connection is open.
    bool hasPendingWrites() const;

    // Forgets the structure lookups below when the schema changed since they were made (on
    // SQLite by its schema cookie; on PostgreSQL they are forgotten when a statement fails).
    // Done once before the lookups of one table open or one statement.
    void checkSchema() const;
    // A number of the structure lookups as they stand, unique across connections: it changes
    // whenever they are forgotten, so what was checked against them holds while it stays.
    quint64 lookupGeneration() const;
    // The stored table that the system's name designates ("B_Totalen.DB" is B_Totalen);
    // nullopt when there is none.
    std::optional<QString> storedTableName(const QString &systemName) const;
    QList<StoredColumn> columns(const QString &table) const;
    // The columns of the named index of the table, nullopt when it has no such index.
    std::optional<QStringList> indexColumns(const QString &table, const QString &index) const;
    QStringList primaryKeyColumns(const QString &table) const;

    const SqlDialect &dialect() const { return m_dialect; }
    // A system field or table name quoted as it is stored.
    QString quoted(const QString &systemName) const;

    // What a table's rows are read under: on SQLite the connection, the database's data
    // version (which another connection's commit changes) and the number of rows this
    // connection changed in the stored table. Equal stamps mean reading the table again
    // gives what was read. nullopt on a server, where a table is always read again.
    struct ChangeStamp
    {
        quint64 connection = 0;
        qint64 dataVersion = 0;
        qint64 tableChanges = 0;
        bool operator==(const ChangeStamp &) const = default;
    };
    std::optional<ChangeStamp> changeStamp(const QString &storedTable) const;

    // Begins a write transaction in the dialect's way; commits it.
    void beginWrite() const;
    void commit() const;
    // Statements run with positional values and stay prepared for the life of the connection;
    // they throw EngineError with the engine's text.
    // Reads every row of a query and finishes it, so no read lock lingers.
    SqlRows select(const QString &sql, const QVariantList &values = {}) const;
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &values = {}) const;

private:
    explicit Connection(AliasInfo alias, QString connectionName);
    template <typename Handle>
    Handle *handle() const;
    bool onSqlite() const;
    // True when the server ended the connection; it is then opened anew.
    bool isBroken() const;
    // Runs a transaction control statement: kept prepared on SQLite, run as it stands on
    // PostgreSQL, which prepares no transaction control.
    void control(const QString &sql) const;
    QSqlQuery &run(const QString &sql, const QVariantList &values) const;
    // SQLite's statements run on its own handle, without Qt's row handling; the rows read
    // are appended to `rows` when given. Returns the number of rows the statement changed.
    int runSqlite(const QString &sql, const QVariantList &values, SqlRows *rows) const;
    sqlite3_stmt *preparedSqlite(const QString &sql) const;
    EngineError sqliteFailure(const char *qtText) const;
    // The engine's error for a failed statement, saying so when the server ended the
    // connection.
    EngineError failure(const QSqlError &error) const;
    // The result of a structure lookup, kept per connection until checkSchema forgets it.
    QVariant cachedLookup(const QString &key, const std::function<QVariant()> &lookup) const;

    AliasInfo m_alias;
    QString m_connectionName;
    SqlDialect m_dialect;
    std::shared_ptr<ConnectionCache> m_cache;
};
