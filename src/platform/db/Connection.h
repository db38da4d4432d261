#pragma once

#include "platform/db/AliasFile.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QSqlQuery;
struct sqlite3;

// The rows a statement returned, each with its columns in the order selected.
using SqlRows = QList<QVariantList>;

// The engine's connection to one alias's database. Connections are opened on first use and
// kept under a name of their own (never Qt's default connection, which a host may use).
class Connection
{
public:
    // Throws EngineError for an unknown alias or a missing database file.
    static Connection forAlias(const QString &alias);
    // Closes every connection the engine opened; the next use opens them anew.
    static void closeAll();
    // Statements executed through the engine since the process started.
    static qint64 statementCount();

    const AliasInfo &alias() const { return m_alias; }
    QSqlDatabase database() const;
    // True while a transaction of this connection is open.
    bool hasPendingWrites() const;

    // The stored table that the system's name designates ("B_Totalen.DB" is B_Totalen);
    // nullopt when there is none.
    std::optional<QString> storedTableName(const QString &systemName) const;
    QStringList columns(const QString &table) const;
    // The columns of the named index of the table, nullopt when it has no such index.
    std::optional<QStringList> indexColumns(const QString &table, const QString &index) const;
    QStringList primaryKeyColumns(const QString &table) const;

    static QString quoteIdentifier(const QString &name);
    static QString indexStorageName(const QString &table, const QString &index);
    // The column that identifies a stored row.
    static QString rowKeyColumn();

    // Begins a transaction that holds the write lock from its first statement on.
    void beginWrite() const;
    // Statements run with positional values and stay prepared for the life of the connection;
    // they throw EngineError with the engine's text.
    // Reads every row of a query and finishes it, so no read lock lingers.
    SqlRows select(const QString &sql, const QVariantList &values = {}) const;
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &values = {}) const;
    // The row key of the row most recently inserted through this connection.
    QVariant lastInsertId() const;

private:
    explicit Connection(AliasInfo alias, QString connectionName);
    sqlite3 *handle() const;
    QSqlQuery &run(const QString &sql, const QVariantList &values) const;
    // The result of a structure lookup, kept per connection while its schema is unchanged.
    QVariant cachedLookup(const QString &key, const std::function<QVariant()> &lookup) const;

    AliasInfo m_alias;
    QString m_connectionName;
};
