#pragma once

#include "platform/db/AliasFile.h"
#include "platform/db/Catalogue.h"
#include "platform/db/ChangeStamp.h"
#include "platform/db/ResultRow.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

class ConnectionDriver;
struct OpenConnection;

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

    const AliasInfo &alias() const;
    // False once the connection was closed (closeAll) or the server ended it; a holder of
    // this object then asks forAlias again.
    bool isUsable() const;
    QSqlDatabase database() const;
    // True while a transaction of this connection is open.
    bool hasPendingWrites() const;
    // False when the database would not store a write to one of the tables (by the system's
    // names): a file SQLite opened read-only, a read-only session or missing rights on a server.
    bool canWrite(const QStringList &systemTables) const;

    // Forgets the structure lookups below when the schema changed since they were made (on
    // SQLite by its schema cookie; on PostgreSQL they are forgotten when a statement fails).
    // Done once before the lookups of one table open or one statement. Returns the data
    // version read for it on SQLite, which a change stamp taken before the next read may use.
    std::optional<qint64> checkSchema() const;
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

    const SqlDialect &dialect() const;
    // A system field or table name quoted as it is stored.
    QString quoted(const QString &systemName) const;

    using ChangeStamp = ::ChangeStamp;
    // What the stored table's rows are read under; nullopt on a server, where a table is
    // always read again.
    std::optional<ChangeStamp> changeStamp(const QString &storedTable,
                                           std::optional<qint64> dataVersion = std::nullopt) const;

    // Begins a write transaction in the dialect's way; commits it; rolls it back, quietly.
    void beginWrite() const;
    void commit() const;
    void rollback() const noexcept;
    // A transaction for reads only, distinct from a write transaction (see ReadTransaction);
    // beginRead returns false when it began none.
    bool beginRead() const;
    void endRead() const noexcept;
    // True while a Transaction of this connection is open: every write joins it.
    bool inTransaction() const;
    void setInTransaction(bool open) const;
    // A write inside the open Transaction, undone alone when it fails: in a savepoint unless
    // the dialect undoes a failed statement itself. Throws EngineError when the server or
    // SQLite already ended the transaction, so nothing is written outside it.
    void beginSavepoint() const;
    void releaseSavepoint() const;
    void rollbackToSavepoint() const noexcept;
    // Holds every other transaction that asks for the same key until this one ends; on
    // SQLite the write lock its transaction began with does that already.
    void lockKey(qint64 key) const;
    // Statements run with positional values and stay prepared for the life of the connection;
    // they throw EngineError with the engine's text.
    // Reads every row of a query and finishes it, so no read lock lingers.
    SqlRows select(const QString &sql, const QVariantList &values = {}) const;
    // Hands every row of a query to the reader as it is read, and finishes it.
    void readRows(const QString &sql, const QVariantList &values,
                  const ResultRowReader &reader) const;
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &values = {}) const;

private:
    explicit Connection(std::shared_ptr<OpenConnection> open);
    // Throws EngineError once the connection was closed.
    ConnectionDriver &driver() const;

    std::shared_ptr<OpenConnection> m_open;
};
