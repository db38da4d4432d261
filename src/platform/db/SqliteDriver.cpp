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
    return sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteDriver::canWrite(const QStringList &)
{
    return sqlite3_db_readonly(m_db, "main") == 0;
}

// Another connection's change of the structure is a commit, which moves the data version, and
// the engine changes no structure on its own connection: while the data version stays, so
// does the schema cookie.
qint64 SqliteDriver::dataVersion()
{
    const bool writing = sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE;
    if (writing && m_writeVersion)
        return *m_writeVersion;
    const qint64 version = m_dataVersion.value();
    m_writeVersion = writing ? std::optional<qint64>(version) : std::nullopt;
    return version;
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

// A transaction begun or ended leaves the version read in the last one behind.
void SqliteDriver::runTransactionControl(const QString &sql)
{
    m_writeVersion.reset();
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
