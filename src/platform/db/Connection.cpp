#include "platform/db/Connection.h"

#include "platform/db/EngineError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

namespace {

qint64 executedStatements = 0;

// What one connection keeps between statements: its prepared statements, by text, and its
// structure lookups, valid while the database's schema cookie stays the one they were made
// under (the statement that reads the cookie stays prepared too).
struct ConnectionCache
{
    QHash<QString, QSqlQuery> statements;
    sqlite3_stmt *schemaVersion = nullptr;
    int version = -1;
    QHash<QString, QVariant> results;
};

// Never destroyed: connections still open at exit close through it.
QHash<QString, ConnectionCache> &connectionCaches()
{
    static auto *caches = new QHash<QString, ConnectionCache>;
    return *caches;
}

// Drops what the connection keeps; done before it closes.
void forgetCache(const QString &connectionName)
{
    sqlite3_finalize(connectionCaches().value(connectionName).schemaVersion);
    connectionCaches().remove(connectionName);
}

void closeConnections(QHash<QString, AliasInfo> &connections)
{
    for (const QString &name : connections.keys()) {
        forgetCache(name);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    connections.clear();
}

void closeAtApplicationEnd();

// The connections this copy of the engine opened. They close when the application object
// goes (Qt SQL's own registry is gone by the time static objects are destroyed at exit), or
// when this copy of the engine is unloaded while the application object lives on.
struct OpenAliases
{
    ~OpenAliases()
    {
        qRemovePostRoutine(closeAtApplicationEnd);
        if (QCoreApplication::instance())
            closeConnections(byConnection);
    }
    QHash<QString, AliasInfo> byConnection;
};

QHash<QString, AliasInfo> &openAliases()
{
    static OpenAliases aliases;
    return aliases.byConnection;
}

void closeAtApplicationEnd()
{
    closeConnections(openAliases());
}

// Once for every application object: its end runs the routine once, then forgets it.
void closeWithApplication()
{
    qRemovePostRoutine(closeAtApplicationEnd);
    qAddPostRoutine(closeAtApplicationEnd);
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

QStringList firstColumn(const SqlRows &rows)
{
    QStringList result;
    for (const QVariantList &row : rows)
        result.append(row.first().toString());
    return result;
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
    forgetCache(name);
    const std::optional<AliasInfo> info = AliasFile::find(alias);
    if (!info)
        throw EngineError(QStringLiteral("Onbekende alias: %1").arg(alias));
    if (info->driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0)
        throw EngineError(QStringLiteral("Alias %1: onbekend stuurprogramma %2")
                              .arg(alias, info->driver));
    openSqlite(*info, name);
    openAliases().insert(name, *info);
    closeWithApplication();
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
    ConnectionCache &cache = connectionCaches()[m_connectionName];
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
        const SqlRows rows = select(QStringLiteral("SELECT name FROM sqlite_master "
                                                   "WHERE type = 'table' AND name = ? "
                                                   "COLLATE NOCASE"),
                                    {name});
        return rows.isEmpty() ? QVariant() : rows.first().first();
    });
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

QStringList Connection::columns(const QString &table) const
{
    return cachedLookup(QStringLiteral("columns:") + table, [&] {
        return firstColumn(select(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                  {table}));
    }).toStringList();
}

std::optional<QStringList> Connection::indexColumns(const QString &table,
                                                    const QString &index) const
{
    const QString key = QStringLiteral("index:") + indexStorageName(table, index).toLower();
    const QVariant found = cachedLookup(key, [&] {
        const SqlRows stored = select(QStringLiteral("SELECT name FROM sqlite_master "
                                                     "WHERE type = 'index' AND tbl_name = ? "
                                                     "COLLATE NOCASE AND name = ? COLLATE NOCASE"),
                                      {table, indexStorageName(table, index)});
        if (stored.isEmpty())
            return QVariant();
        return QVariant(firstColumn(select(QStringLiteral("SELECT name FROM "
                                                          "pragma_index_info(?) ORDER BY seqno"),
                                           {stored.first().first()})));
    });
    if (!found.isValid())
        return std::nullopt;
    return found.toStringList();
}

QStringList Connection::primaryKeyColumns(const QString &table) const
{
    return cachedLookup(QStringLiteral("primary key:") + table, [&] {
        return firstColumn(select(QStringLiteral("SELECT name FROM pragma_table_info(?) "
                                                 "WHERE pk > 0 ORDER BY pk"),
                                  {table}));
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
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

QSqlQuery &Connection::run(const QString &sql, const QVariantList &values) const
{
    QHash<QString, QSqlQuery> &statements = connectionCaches()[m_connectionName].statements;
    auto prepared = statements.find(sql);
    if (prepared == statements.end()) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw EngineError(q.lastError().text());
        prepared = statements.insert(sql, q);
    }
    QSqlQuery &q = *prepared;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ++executedStatements;
    if (!q.exec()) {
        const QString text = q.lastError().text();
        statements.erase(prepared); // prepared anew next time, in case the schema changed
        throw EngineError(text);
    }
    return q;
}

SqlRows Connection::select(const QString &sql, const QVariantList &values) const
{
    QSqlQuery &q = run(sql, values);
    SqlRows rows;
    while (q.next()) {
        QVariantList row;
        const int columns = q.record().count();
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows.append(row);
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        throw EngineError(error.text());
    return rows;
}

int Connection::execute(const QString &sql, const QVariantList &values) const
{
    QSqlQuery &q = run(sql, values);
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}

QVariant Connection::lastInsertId() const
{
    sqlite3 *db = handle();
    return db ? QVariant(qint64{sqlite3_last_insert_rowid(db)}) : QVariant();
}
