#pragma once

#include "platform/db/ConnectionDriver.h"
#include "platform/db/SqliteChangeCounter.h"
#include "platform/db/SqlitePragma.h"
#include "platform/db/SqliteStatements.h"

struct sqlite3;

// An SQLite connection: statements run on SQLite's own handle of Qt's driver, the structure
// lookups are checked against the schema cookie, and a table's rows are stamped with the
// database's data version and this connection's changes of the table.
class SqliteDriver : public ConnectionDriver
{
public:
    SqliteDriver(sqlite3 *db, const QString &aliasName, Catalogue &catalogue);

    // Once a statement found the file damaged: opened anew, the file is checked again and
    // refused, so nothing more is read from it or written to it.
    bool isBroken() const override { return m_statements.foundDamage(); }
    bool hasPendingWrites() const override;
    // False when SQLite opened the file read-only: asked to, or the system would not let it
    // write the file (its rights, a read-only disk).
    bool canWrite(const std::function<QStringList()> &quotedTables) override;
    std::optional<qint64> checkSchema() override;
    std::optional<ChangeStamp> changeStamp(const QString &storedTable,
                                           std::optional<qint64> dataVersion) override;
    const CatalogueQueries &catalogueQueries() const override;

    // A deferred BEGIN: the snapshot is taken at the first read and kept until endRead.
    bool beginRead() override;
    void endRead() noexcept override;
    // Kept prepared like any other statement.
    void runTransactionControl(const QString &sql) override;
    void readRows(const QString &sql, const QVariantList &values,
                  const ResultRowReader &reader) override;
    int execute(const QString &sql, const QVariantList &values) override;

private:
    bool writing() const;
    // A read transaction of beginRead is open; SQLite may have ended it on an error.
    bool reading() const;
    // Read once in a transaction: while this connection holds the write lock no other
    // commits, and a read transaction keeps reading its snapshot, so neither the data version
    // nor the schema cookie moves.
    qint64 dataVersion();

    sqlite3 *m_db;
    Catalogue &m_catalogue;
    quint64 m_serial; // unique per connection opened
    SqliteChangeCounter m_changes;
    SqlitePragma m_schemaVersion;
    SqlitePragma m_dataVersion;
    int m_checkedSchema = -1;            // the schema cookie the lookups were last checked against
    qint64 m_checkedAtData = -1;         // the data version the cookie was last read under
    std::optional<qint64> m_heldVersion; // read in the transaction open now
    bool m_reading = false;              // the last transaction control was beginRead's
    SqliteStatements m_statements;
};
