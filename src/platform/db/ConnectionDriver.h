#pragma once

#include "platform/db/ChangeStamp.h"
#include "platform/db/ResultRow.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqlRows.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct AliasInfo;
class Catalogue;
struct CatalogueQueries;

// What the engine does differently on each database server, on one open connection of Qt
// SQL. Statements run with positional values and stay prepared while the driver lives; they
// throw EngineError with the engine's text. The driver is destroyed before its Qt connection
// closes.
class ConnectionDriver
{
public:
    virtual ~ConnectionDriver() = default;

    // Opens the alias's database under the connection name; throws EngineError.
    static std::unique_ptr<ConnectionDriver> open(const AliasInfo &alias,
                                                  const QString &connectionName,
                                                  SqlDialect::Driver driver, Catalogue &catalogue);
    // Statements run through any driver since the process started; counted as they run.
    static qint64 statementCount() { return s_statements; }
    static void countStatement() { ++s_statements; }

    // True when the server ended the connection; it is then opened anew.
    virtual bool isBroken() const = 0;
    // True while a transaction of this connection is open.
    virtual bool hasPendingWrites() const = 0;
    // False when a write to one of the tables (quoted as stored) could not be stored. The
    // tables are asked for only by a driver that checks rights on each.
    virtual bool canWrite(const std::function<QStringList()> &quotedTables) = 0;
    // Forgets the catalogue's lookups when the schema changed since they were made. Returns
    // the data version it read for that, if any, for a change stamp taken right after.
    virtual std::optional<qint64> checkSchema() = 0;
    // nullopt on a server, where a table is always read again. With `dataVersion` (read by
    // checkSchema before the read this stamp is for) the data version is not read again.
    virtual std::optional<ChangeStamp> changeStamp(const QString &storedTable,
                                                   std::optional<qint64> dataVersion)
        = 0;
    virtual const CatalogueQueries &catalogueQueries() const = 0;

    // Begins a transaction that only reads, so that the reads up to endRead see one state of
    // the database; false when it begins none (a transaction is open already, or the
    // server reads each statement afresh anyway).
    virtual bool beginRead() = 0;
    // Ends the transaction beginRead began, quietly.
    virtual void endRead() noexcept = 0;
    // Runs BEGIN, COMMIT and their like.
    virtual void runTransactionControl(const QString &sql) = 0;
    // Hands every row of a query to the reader and finishes it, so no read lock lingers.
    virtual void readRows(const QString &sql, const QVariantList &values,
                          const ResultRowReader &reader)
        = 0;
    // Every row of a query with its values as Qt's driver reads them.
    SqlRows select(const QString &sql, const QVariantList &values);
    // Runs a statement that returns no rows; returns the number of rows it changed.
    virtual int execute(const QString &sql, const QVariantList &values) = 0;

    // The native handle of the Qt connection's driver, null when it has none.
    template<typename Handle>
    static Handle *nativeHandle(const QSqlDatabase &db);

private:
    static inline qint64 s_statements = 0;
};

template<typename Handle>
Handle *ConnectionDriver::nativeHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<Handle *const *>(handle.data()) : nullptr;
}
