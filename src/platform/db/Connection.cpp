#include "platform/db/Connection.h"

#include "platform/db/EngineError.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

namespace {

qint64 executedStatements = 0;

// The structure lookups of one connection, valid while the database's schema cookie stays
// the one they were made under; the statement that reads the cookie stays prepared.
struct StructureCache
{
    sqlite3_stmt *schemaVersion = nullptr;
    int version = -1;
    QHash<QString, QVariant> results;
};

// Never destroyed: connections still open at exit close through it.
QHash<QString, StructureCache> &structureCaches()
{
    static auto *caches = new QHash<QString, StructureCache>;
    return *caches;
}

void forgetStructure(const QString &connectionName)
{
    sqlite3_finalize(structureCaches().value(connectionName).schemaVersion);
    structureCaches().remove(connectionName);
}

void closeConnections(QHash<QString, AliasInfo> &connections)
{
    for (const QString &name : connections.keys()) {
        forgetStructure(name);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    connections.clear();
}

// The connections this copy of the engine opened; they close when it goes away.
struct OpenAliases
{
    ~OpenAliases() { closeConnections(byConnection); }
    QHash<QString, AliasInfo> byConnection;
};

QHash<QString, AliasInfo> &openAliases()
{
    static OpenAliases aliases;
    return aliases.byConnection;
}

// Named after this copy of the engine too: a host may hold another copy in its own process.
QString connectionNameFor(const QString &alias)
{
    return QStringLiteral("zyl-engine:%1:%2")
        .arg(alias.toUpper())
        .arg(reinterpret_cast<quintptr>(&openAliases), 0, 16);
}

bool markedReadOnly(const QString &file)
{
    // A file whose write bits are off is opened read-only, for every user.
    return !(QFileInfo(file).permissions() & QFileDevice::WriteOwner);
}

void openSqlite(const AliasInfo &alias, const QString &connectionName)
{
    const QString file = alias.databaseFile();
    if (!QFileInfo::exists(file))
        throw EngineError(QStringLiteral("Databasebestand van alias %1 niet gevonden: %2")
                              .arg(alias.name, file));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    const bool readOnly = markedReadOnly(file);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(alias.busyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EngineError(QStringLiteral("Database van alias %1 niet te openen: %2")
                              .arg(alias.name, text));
    }
    QSqlQuery q(db);
    if (!readOnly) {
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!q.next() || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive))
            throw EngineError(QStringLiteral("Database van alias %1: WAL-journaal niet "
                                             "beschikbaar").arg(alias.name));
        q.finish();
    }
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

} // namespace

Connection::Connection(AliasInfo alias, QString connectionName)
    : m_alias(std::move(alias))
    , m_connectionName(std::move(connectionName))
{
}

Connection Connection::forAlias(const QString &alias)
{
    const QString name = connectionNameFor(alias);
    auto it = openAliases().constFind(name);
    if (it != openAliases().constEnd() && QSqlDatabase::contains(name))
        return Connection(*it, name);
    openAliases().remove(name);
    forgetStructure(name);
    const std::optional<AliasInfo> info = AliasFile::find(alias);
    if (!info)
        throw EngineError(QStringLiteral("Onbekende alias: %1").arg(alias));
    if (info->driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0)
        throw EngineError(QStringLiteral("Alias %1: onbekend stuurprogramma %2")
                              .arg(alias, info->driver));
    openSqlite(*info, name);
    openAliases().insert(name, *info);
    return Connection(*info, name);
}

void Connection::closeAll()
{
    closeConnections(openAliases());
}

qint64 Connection::statementCount()
{
    return executedStatements;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

sqlite3 *Connection::handle() const
{
    const QVariant handle = database().driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
}

bool Connection::hasPendingWrites() const
{
    sqlite3 *db = handle();
    return db && sqlite3_get_autocommit(db) == 0;
}

QVariant Connection::cachedLookup(const QString &key,
                                  const std::function<QVariant()> &lookup) const
{
    StructureCache &cache = structureCaches()[m_connectionName];
    sqlite3 *db = handle();
    if (!cache.schemaVersion
        && sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                              &cache.schemaVersion, nullptr) != SQLITE_OK)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    const bool read = sqlite3_step(cache.schemaVersion) == SQLITE_ROW;
    const int version = read ? sqlite3_column_int(cache.schemaVersion, 0) : -1;
    sqlite3_reset(cache.schemaVersion);
    if (!read)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    if (version != cache.version) {
        cache.results.clear();
        cache.version = version;
    }
    const auto found = cache.results.constFind(key);
    if (found != cache.results.constEnd())
        return *found;
    const QVariant result = lookup();
    cache.results.insert(key, result);
    return result;
}

std::optional<QString> Connection::storedTableName(const QString &systemName) const
{
    QString name = systemName;
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    const QVariant stored = cachedLookup(QStringLiteral("table:") + name.toLower(), [&] {
        QSqlQuery q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name = ? COLLATE NOCASE"),
                           {name});
        return q.next() ? q.value(0) : QVariant();
    });
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

QStringList Connection::columns(const QString &table) const
{
    return cachedLookup(QStringLiteral("columns:") + table, [&] {
        QStringList result;
        QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (q.next())
            result.append(q.value(0).toString());
        return QVariant(result);
    }).toStringList();
}

std::optional<QStringList> Connection::indexColumns(const QString &table,
                                                    const QString &index) const
{
    const QString key = QStringLiteral("index:") + indexStorageName(table, index).toLower();
    const QVariant found = cachedLookup(key, [&] {
        QSqlQuery q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                          "AND tbl_name = ? COLLATE NOCASE AND name = ? "
                                          "COLLATE NOCASE"),
                           {table, indexStorageName(table, index)});
        if (!q.next())
            return QVariant();
        const QString stored = q.value(0).toString();
        q.finish();
        QStringList result;
        QSqlQuery info = exec(QStringLiteral("SELECT name FROM pragma_index_info(?) "
                                             "ORDER BY seqno"),
                              {stored});
        while (info.next())
            result.append(info.value(0).toString());
        return QVariant(result);
    });
    if (!found.isValid())
        return std::nullopt;
    return found.toStringList();
}

QStringList Connection::primaryKeyColumns(const QString &table) const
{
    return cachedLookup(QStringLiteral("primary key:") + table, [&] {
        QStringList result;
        QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 "
                                          "ORDER BY pk"),
                           {table});
        while (q.next())
            result.append(q.value(0).toString());
        return QVariant(result);
    }).toStringList();
}

QString Connection::quoteIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString Connection::indexStorageName(const QString &table, const QString &index)
{
    return table + QLatin1Char('.') + index;
}

QString Connection::rowKeyColumn()
{
    return QStringLiteral("rowid");
}

void Connection::beginWrite() const
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

QSqlQuery Connection::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EngineError(q.lastError().text());
    for (const QVariant &v : values)
        q.addBindValue(v);
    ++executedStatements;
    if (!q.exec())
        throw EngineError(q.lastError().text());
    return q;
}
