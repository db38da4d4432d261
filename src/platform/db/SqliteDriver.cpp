#include "platform/db/SqliteDriver.h"

#include "platform/db/Catalogue.h"
#include "platform/db/CatalogueQueries.h"

#include <sqlite3.h>

namespace {

quint64 nextSerial()
{
    static quint64 serials = 0;
    return ++serials;
}

} // namespace

SqliteDriver::SqliteDriver(sqlite3 *db, const QString &aliasName, Catalogue &catalogue)
    : m_db(db)
    , m_catalogue(catalogue)
    , m_serial(nextSerial())
    , m_changes(db)
    , m_schemaVersion(db, "PRAGMA schema_version")
    , m_dataVersion(db, "PRAGMA data_version")
    , m_statements(db, aliasName)
{
}

bool SqliteDriver::hasPendingWrites() const
{
    return sqlite3_get_autocommit(m_db) == 0 && !reading();
}

bool SqliteDriver::canWrite(const std::function<QStringList()> &)
{
    return sqlite3_db_readonly(m_db, "main") == 0;
}

// Another connection's change of the structure is a commit, which moves the data version, and
// the engine changes no structure on its own connection: while the data version stays, so
// does the schema cookie.
qint64 SqliteDriver::dataVersion()
{
    const bool held = writing() || reading();
    if (held && m_heldVersion)
        return *m_heldVersion;
    const qint64 version = m_dataVersion.value();
    m_heldVersion = held ? std::optional<qint64>(version) : std::nullopt;
    return version;
}

bool SqliteDriver::writing() const
{
    return sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE;
}

bool SqliteDriver::reading() const
{
    return m_reading && sqlite3_get_autocommit(m_db) == 0;
}

std::optional<qint64> SqliteDriver::checkSchema()
{
    const qint64 data = dataVersion();
    if (data == m_checkedAtData)
        return data;
    const int version = static_cast<int>(m_schemaVersion.value());
    if (version != m_checkedSchema) {
        m_catalogue.forget();
        m_checkedSchema = version;
    }
    m_checkedAtData = data;
    return data;
}

std::optional<ChangeStamp> SqliteDriver::changeStamp(const QString &storedTable,
                                                     std::optional<qint64> dataVersion)
{
    ChangeStamp stamp;
    stamp.connection = m_serial;
    stamp.dataVersion = dataVersion ? *dataVersion : this->dataVersion();
    stamp.tableChanges = m_changes.changes(storedTable);
    return stamp;
}

const CatalogueQueries &SqliteDriver::catalogueQueries() const
{
    return CatalogueQueries::sqlite();
}

bool SqliteDriver::beginRead()
{
    if (sqlite3_get_autocommit(m_db) == 0)
        return false;
    runTransactionControl(QStringLiteral("BEGIN"));
    m_reading = true;
    return true;
}

void SqliteDriver::endRead() noexcept
{
    if (!reading()) {
        m_reading = false;
        return;
    }
    try {
        runTransactionControl(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            runTransactionControl(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Closing the connection ends it.
        }
    }
}

// A transaction begun leaves the version read before it behind. Savepoints and a failed
// COMMIT inside a write transaction keep its lock, and with it the version read there.
void SqliteDriver::runTransactionControl(const QString &sql)
{
    if (!writing())
        m_heldVersion.reset();
    m_reading = false;
    m_statements.run(sql, {}, nullptr);
}

void SqliteDriver::readRows(const QString &sql, const QVariantList &values,
                            const ResultRowReader &reader)
{
    m_statements.run(sql, values, &reader);
}

int SqliteDriver::execute(const QString &sql, const QVariantList &values)
{
    return m_statements.run(sql, values, nullptr);
}
