#pragma once

#include "platform/db/ConnectionDriver.h"

#include <QString>
#include <memory>
#include <unordered_map>

class EngineError;
class QSqlError;
class QSqlQuery;

// A PostgreSQL connection through Qt's driver. Its structure lookups are forgotten when a
// statement fails; its state is read from the server's client library.
class PostgresDriver : public ConnectionDriver
{
public:
    PostgresDriver(QString aliasName, QString connectionName, Catalogue &catalogue);
    ~PostgresDriver() override;

    bool isBroken() const override;
    bool hasPendingWrites() const override;
    // False in a read-only session (a standby server, default_transaction_read_only) or for
    // a user who may not insert and update rows of one of the tables.
    bool canWrite(const std::function<QStringList()> &quotedTables) override;
    std::optional<qint64> checkSchema() override { return std::nullopt; }
    std::optional<ChangeStamp> changeStamp(const QString &, std::optional<qint64>) override
    {
        return std::nullopt;
    }
    const CatalogueQueries &catalogueQueries() const override;

    // None: its tables are read again at every refresh, and a transaction around the reads
    // would cost two more round trips.
    bool beginRead() override { return false; }
    void endRead() noexcept override {}
    // Run as it stands: the server prepares no transaction control.
    void runTransactionControl(const QString &sql) override;
    void readRows(const QString &sql, const QVariantList &values,
                  const ResultRowReader &reader) override;
    int execute(const QString &sql, const QVariantList &values) override;

private:
    QSqlDatabase database() const;
    QSqlQuery &run(const QString &sql, const QVariantList &values);
    // The engine's error for a failed statement, saying so when the server ended the
    // connection.
    EngineError failure(const QSqlError &error) const;

    QString m_aliasName;
    QString m_connectionName;
    Catalogue &m_catalogue;
    // Not copied: a query is not meant to be.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
};
