#pragma once

#include "platform/db/FieldDef.h"

#include <QString>
#include <optional>

// What differs between the database servers the engine runs the system's tables on: the Qt
// driver, how the system's names are stored, the column types, the row key, how a write
// begins and the null-safe comparison.
class SqlDialect
{
public:
    enum class Driver { Sqlite, Postgresql };

    explicit SqlDialect(Driver driver)
        : m_driver(driver)
    {
    }
    // The dialect of an alias's driver= value ("sqlite", "postgresql"); nullopt when unknown.
    static std::optional<SqlDialect> named(const QString &driver);

    Driver driver() const { return m_driver; }
    QString qtDriver() const;
    static QString quoteIdentifier(const QString &name);
    // The name a system table, field or index is created under. PostgreSQL folds unquoted
    // names to lower case, so its tables are created in lower case and the system's SQL,
    // which writes field names unquoted in any case, reaches them.
    QString storedName(const QString &name) const;
    // Index names are unique per schema in both: the index N of table T is stored as "T.N",
    // always quoted, in the case the system writes them.
    static QString indexName(const QString &table, const QString &index);
    QString columnType(FieldKind kind) const;
    // The type a field of the kind is stored under, as a schema error names it.
    QString typeName(FieldKind kind) const;
    // True when a column declared with `declaredType` stores values of the kind as they are:
    // by SQLite's type affinity of the declaration, by PostgreSQL's type name.
    bool storesKind(const QString &declaredType, FieldKind kind) const;
    // The column that identifies a stored row without any key of the host's: SQLite's rowid;
    // PostgreSQL's ctid, which a change of the row moves, so it is read back after each write.
    QString rowKey() const;
    // Begins a transaction that holds the write lock from its first statement on (SQLite)
    // or a plain one, whose row locks serialise writers (PostgreSQL).
    QString beginWrite() const;
    // The statement that holds a key, its one value, until the transaction ends; empty on
    // SQLite, whose transactions begin with the database's write lock.
    QString lockKey() const;
    // True when a statement that fails inside a transaction undoes itself, or ends the whole
    // transaction (SQLite); false when it leaves the transaction unusable until a savepoint
    // around it is rolled back (PostgreSQL).
    bool undoesFailedStatements() const { return m_driver == Driver::Sqlite; }
    // True when an update returns the row it changed (PostgreSQL, whose row key moves with
    // it); false when the row is read after it (SQLite gathers a statement's returned rows in
    // a table of their own, which costs more than the read).
    bool updatesReturnRows() const { return m_driver == Driver::Postgresql; }
    // True when the column holds the value of the placeholder, NULL matching NULL.
    QString holdsValue(const QString &column, const QString &placeholder) const;

private:
    Driver m_driver;
};
