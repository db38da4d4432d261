/*
 * Gives access to one open connection through a shared OpenConnection, so copies of a Connection
 * see the same driver, catalogue and transaction flag. Statements go through driver(), which
 * throws once the driver is gone, while the noexcept methods test for it themselves and then do
 * nothing. A write runs from beginWrite() to commit() or rollback(), and a step within it can be
 * enclosed by beginSavepoint() and either releaseSavepoint() or rollbackToSavepoint().
 */
#include "platform/db/Connection.h"

#include "platform/db/ConnectionRegistry.h"
#include "platform/db/EngineError.h"
#include "platform/db/OpenConnection.h"

Connection::Connection(std::shared_ptr<OpenConnection> open)
    : m_open(std::move(open))
{
}

Connection Connection::forAlias(const QString &alias)
{
    return Connection(ConnectionRegistry::connectionFor(alias));
}

void Connection::closeAll()
{
    ConnectionRegistry::closeAll();
}

qint64 Connection::statementCount()
{
    return ConnectionDriver::statementCount();
}

const AliasInfo &Connection::alias() const
{
    return m_open->alias;
}

const SqlDialect &Connection::dialect() const
{
    return m_open->dialect;
}

// The driver can go while Connection objects still exist, so it is fetched through here at each
// use and not held on to.
ConnectionDriver &Connection::driver() const
{
    if (!m_open->driver)
        throw EngineError(QStringLiteral("Verbinding met de database van alias %1 is gesloten")
                              .arg(m_open->alias.name));
    return *m_open->driver;
}

// Answers false for a closed connection instead of throwing, so it can be asked before any other
// call.
bool Connection::isUsable() const
{
    return m_open->driver && !m_open->driver->isBroken();
}

QSqlDatabase Connection::database() const
{
    // The false keeps Qt from opening the connection as a side effect of fetching it.
    return QSqlDatabase::database(m_open->name, false);
}

bool Connection::hasPendingWrites() const
{
    return m_open->driver && m_open->driver->hasPendingWrites();
}

bool Connection::canWrite(const QStringList &systemTables) const
{
    // The names are handed over as a callback, so the catalogue is consulted only if the driver
    // calls it. System tables without a stored table are left out of the list.
    return driver().canWrite([this, &systemTables] {
        QStringList tables;
        for (const QString &table : systemTables)
            if (const std::optional<QString> stored = storedTableName(table))
                tables.append(SqlDialect::quoteIdentifier(*stored));
        return tables;
    });
}

std::optional<qint64> Connection::checkSchema() const
{
    return driver().checkSchema();
}

quint64 Connection::lookupGeneration() const
{
    return m_open->catalogue.generation();
}

// Because driver() is evaluated first, a closed connection throws here even when the catalogue has
// kept the answer.
std::optional<QString> Connection::storedTableName(const QString &systemName) const
{
    return m_open->catalogue.storedTableName(driver(), systemName);
}

QList<StoredColumn> Connection::columns(const QString &table) const
{
    return m_open->catalogue.columns(driver(), table);
}

std::optional<QStringList> Connection::indexColumns(const QString &table, const QString &index) const
{
    return m_open->catalogue.indexColumns(driver(), table, index);
}

QStringList Connection::primaryKeyColumns(const QString &table) const
{
    return m_open->catalogue.primaryKeyColumns(driver(), table);
}

QString Connection::quoted(const QString &systemName) const
{
    // The name comes from the dialect and not from the catalogue, so the table need not exist.
    return SqlDialect::quoteIdentifier(dialect().storedName(systemName));
}

std::optional<Connection::ChangeStamp> Connection::changeStamp(
    const QString &storedTable, std::optional<qint64> dataVersion) const
{
    return driver().changeStamp(storedTable, dataVersion);
}

void Connection::beginWrite() const
{
    driver().runTransactionControl(dialect().beginWrite());
}

void Connection::commit() const
{
    driver().runTransactionControl(QStringLiteral("COMMIT"));
}

void Connection::rollback() const noexcept
{
    try {
        // With no writes pending no ROLLBACK is sent, so a call after the transaction has already
        // ended does no harm.
        if (m_open->driver && m_open->driver->hasPendingWrites())
            m_open->driver->runTransactionControl(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // A connection that cannot roll back has lost its transaction with it.
    }
}

bool Connection::beginRead() const
{
    return driver().beginRead();
}

void Connection::endRead() const noexcept
{
    if (m_open->driver)
        m_open->driver->endRead();
}

bool Connection::inTransaction() const
{
    return m_open->inTransaction;
}

// Only records what the caller says; beginWrite(), commit() and rollback() above do not set the
// flag themselves.
void Connection::setInTransaction(bool open) const
{
    m_open->inTransaction = open;
}

void Connection::beginSavepoint() const
{
    // Tested for every dialect, also where no savepoint follows: once the transaction is gone, a
    // further write would be committed on its own.
    if (!driver().hasPendingWrites())
        throw EngineError(QStringLiteral("De transactie op de database van alias %1 is "
                                         "afgebroken")
                              .arg(m_open->alias.name));
    // Every write of the engine is one statement: where a failed one undoes itself, a
    // savepoint around it would undo nothing more.
    if (!dialect().undoesFailedStatements())
        driver().runTransactionControl(QStringLiteral("SAVEPOINT write_step"));
}

void Connection::releaseSavepoint() const
{
    // Has to be the same test as in beginSavepoint(), or the release would name a savepoint that
    // was never made.
    if (!dialect().undoesFailedStatements())
        driver().runTransactionControl(QStringLiteral("RELEASE SAVEPOINT write_step"));
}

void Connection::rollbackToSavepoint() const noexcept
{
    if (dialect().undoesFailedStatements())
        return;
    try {
        if (m_open->driver && m_open->driver->hasPendingWrites()) {
            // Rolling back to a savepoint undoes the work after it but leaves the savepoint itself
            // in place. The release then removes it, so that repeated failures do not stack up
            // savepoints of the same name.
            m_open->driver->runTransactionControl(
                QStringLiteral("ROLLBACK TO SAVEPOINT write_step"));
            m_open->driver->runTransactionControl(QStringLiteral("RELEASE SAVEPOINT write_step"));
        }
    } catch (...) {
        // The transaction went with the failure; the next write refuses to run outside it.
    }
}

void Connection::lockKey(qint64 key) const
{
    // An empty statement means the dialect has no key lock to take, and the call does nothing.
    // Otherwise the key is bound as the only value and the rows that come back are dropped.
    const QString sql = dialect().lockKey();
    if (!sql.isEmpty())
        driver().select(sql, {key});
}

SqlRows Connection::select(const QString &sql, const QVariantList &values) const
{
    return driver().select(sql, values);
}

// Hands the result to the reader, where select() returns the rows as a whole.
void Connection::readRows(const QString &sql, const QVariantList &values,
                          const ResultRowReader &reader) const
{
    driver().readRows(sql, values, reader);
}

int Connection::execute(const QString &sql, const QVariantList &values) const
{
    return driver().execute(sql, values);
}
