/*
 * Runs SQL on a named Qt connection and turns failures into EngineError. readRows() and execute()
 * both go through run(), which prepares each SQL text once and keeps the query for the next call,
 * so both must finish the query when done with it. A failed execution drops that query and the
 * catalogue's lookups. The state of the connection and its transaction comes from the client
 * library through LibPq.
 */
#include "platform/db/PostgresDriver.h"

#include "platform/db/Catalogue.h"
#include "platform/db/CatalogueQueries.h"
#include "platform/db/EngineCause.h"
#include "platform/db/EngineError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PostgresMessage.h"
#include "platform/db/PostgresResultRow.h"

#include <QSqlError>
#include <QSqlQuery>

PostgresDriver::PostgresDriver(QString aliasName, QString connectionName, Catalogue &catalogue)
    : m_aliasName(std::move(aliasName))
    , m_connectionName(std::move(connectionName))
    , m_catalogue(catalogue)
{
}

PostgresDriver::~PostgresDriver() = default;

QSqlDatabase PostgresDriver::database() const
{
    // With false Qt hands back the connection without trying to open it, so asking for its state
    // cannot reconnect.
    return QSqlDatabase::database(m_connectionName, false);
}

bool PostgresDriver::isBroken() const
{
    return LibPq::status(nativeHandle<PGconn>(database())) == CONNECTION_BAD;
}

bool PostgresDriver::hasPendingWrites() const
{
    const PGTransactionStatusType status = LibPq::transactionStatus(
        nativeHandle<PGconn>(database()));
    // A transaction in which a statement failed counts as well, as it stays open until it is
    // rolled back. An unknown status counts as nothing pending.
    return status == PQTRANS_ACTIVE || status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool PostgresDriver::canWrite(const std::function<QStringList()> &quotedTables)
{
    // One condition for the session and two for each table, each with its own bound name: two
    // tables give four values. Without tables only the session decides.
    QString sql = QStringLiteral("SELECT current_setting('transaction_read_only') = 'off'");
    QVariantList tables;
    for (const QString &table : quotedTables()) {
        sql += QStringLiteral(" AND has_table_privilege(?::text, 'INSERT')"
                              " AND has_table_privilege(?::text, 'UPDATE')");
        tables << table << table;
    }
    const SqlRows rows = select(sql, tables);
    return !rows.isEmpty() && rows.first().value(0).toBool();
}

const CatalogueQueries &PostgresDriver::catalogueQueries() const
{
    return CatalogueQueries::postgresql();
}

void PostgresDriver::runTransactionControl(const QString &sql)
{
    countStatement();
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw failure(q.lastError());
}

EngineError PostgresDriver::failure(const QSqlError &error) const
{
    const QString text = PostgresMessage::of(error);
    // The server's codes of a connection lost (class 08) or ended by the server (57P).
    const QString code = error.nativeErrorCode();
    // The handle can still look sound right after the server ends the session, so the code of the
    // error is looked at too.
    const bool lost = isBroken() || code.startsWith(QLatin1String("08"))
                      || code.startsWith(QLatin1String("57P"));
    if (!lost)
        return EngineError(EngineCause::postgres(code, text));
    return EngineError(QStringLiteral("Verbinding met de database van alias %1 verbroken\n%2")
                           .arg(m_aliasName, text));
}

QSqlQuery &PostgresDriver::run(const QString &sql, const QVariantList &values)
{
    auto prepared = m_statements.find(sql);
    if (prepared == m_statements.end()) {
        auto q = std::make_unique<QSqlQuery>(database());
        // Set before the query is prepared and run; readers only step forward, so earlier rows
        // need not stay reachable.
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            throw failure(q->lastError());
        prepared = m_statements.emplace(sql, std::move(q)).first;
    }
    QSqlQuery &q = *prepared->second;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    countStatement();
    if (!q.exec()) {
        // Built before the erase, which destroys the query that q refers to.
        const EngineError error = failure(q.lastError());
        m_statements.erase(prepared); // prepared anew next time, in case the schema changed
        m_catalogue.forget();
        throw error;
    }
    return q;
}

void PostgresDriver::readRows(const QString &sql, const QVariantList &values,
                              const ResultRowReader &reader)
{
    QSqlQuery &q = run(sql, values);
    // The row refers to the query, so this one object shows each row that next() moves to.
    const PostgresResultRow row(q);
    try {
        while (q.next())
            reader(row);
    } catch (...) {
        // A reader that throws would otherwise leave the kept query active with its result.
        q.finish();
        throw;
    }
    // next() returns false at the end of the rows and on an error alike; the error is taken before
    // finish() and tells them apart.
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        throw failure(error);
}

int PostgresDriver::execute(const QString &sql, const QVariantList &values)
{
    QSqlQuery &q = run(sql, values);
    // Read before finish(), after which the query is inactive and has no count to give.
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}
