/*
 * Opens the Qt connection of an alias and builds the matching driver on it, and gathers query rows
 * into a list on top of each driver's own readRows.
 */
#include "platform/db/ConnectionDriver.h"

#include "platform/db/AliasFile.h"
#include "platform/db/DatabaseOpener.h"
#include "platform/db/EngineError.h"
#include "platform/db/SqliteDriver.h"
#ifdef GIFTEN_WITH_LIBPQ
#include "platform/db/PostgresDriver.h"
#endif

std::unique_ptr<ConnectionDriver> ConnectionDriver::open(const AliasInfo &alias,
                                                         const QString &connectionName,
                                                         SqlDialect::Driver driver,
                                                         Catalogue &catalogue)
{
    if (driver == SqlDialect::Driver::Sqlite) {
        DatabaseOpener::openSqlite(alias, connectionName);
        // The false keeps Qt from trying to open the connection again; it was opened on the line
        // above, and the driver works on its sqlite3 handle.
        return std::make_unique<SqliteDriver>(nativeHandle<sqlite3>(
                                                  QSqlDatabase::database(connectionName, false)),
                                              alias.name, catalogue);
    }
#ifdef GIFTEN_WITH_LIBPQ
    // Every dialect driver other than Sqlite ends up here.
    DatabaseOpener::openPostgresql(alias, connectionName);
    return std::make_unique<PostgresDriver>(alias.name, connectionName, catalogue);
#else
    // A build without the server's client library cannot watch the connection's state.
    throw EngineError(
        QStringLiteral("Alias %1: onbekend stuurprogramma %2").arg(alias.name, alias.driver));
#endif
}

SqlRows ConnectionDriver::select(const QString &sql, const QVariantList &values)
{
    SqlRows rows;
    // Runs once for each row while the query is being read, so the values are copied out by
    // position: three columns give a list of three in query order.
    readRows(sql, values, [&](const ResultRow &row) {
        const int count = row.columnCount();
        QVariantList columns;
        columns.reserve(count);
        for (int c = 0; c < count; ++c)
            columns.append(row.value(c));
        rows.append(columns);
    });
    return rows;
}
