#include "platform/db/Connection.h"

#include "platform/db/EngineError.h"
#include "platform/db/TableName.h"
#ifdef GIFTEN_WITH_LIBPQ
#include "platform/db/LibPq.h"
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <cstring>
#include <sqlite3.h>

namespace {

qint64 executedStatements = 0;

} // namespace

// What one connection keeps between statements: its prepared statements, by text, and its
// structure lookups, valid while the database's schema cookie stays the one they were made
// under (the statement that reads the cookie stays prepared too). Shared by the Connection
// objects of the connection; marked closed when the connection closes.
struct ConnectionCache
{
    QHash<QString, QSqlQuery> statements;
    QHash<QString, sqlite3_stmt *> sqliteStatements;
    sqlite3 *sqlite = nullptr;
    sqlite3_stmt *schemaVersion = nullptr;
    sqlite3_stmt *dataVersion = nullptr;
    int version = -1;
    // Rows this connection changed, by lower-case table name.
    QHash<QByteArray, qint64> tableChanges;
    quint64 serial = 0;
    QHash<QString, QVariant> results;
    quint64 lookupGeneration = 0; // see Connection::lookupGeneration
    bool closed = false;
};

namespace {

// Never destroyed: connections still open at exit close through it.
QHash<QString, std::shared_ptr<ConnectionCache>> &connectionCaches()
{
    static auto *caches = new QHash<QString, std::shared_ptr<ConnectionCache>>;
    return *caches;
}

quint64 nextLookupGeneration()
{
    static quint64 generations = 0;
    return ++generations;
}

void forgetLookups(ConnectionCache &cache)
{
    cache.results.clear();
    cache.lookupGeneration = nextLookupGeneration();
}

std::shared_ptr<ConnectionCache> cacheFor(const QString &connectionName)
{
    static quint64 serials = 0;
    std::shared_ptr<ConnectionCache> &cache = connectionCaches()[connectionName];
    if (!cache) {
        cache = std::make_shared<ConnectionCache>();
        cache->serial = ++serials;
        cache->lookupGeneration = nextLookupGeneration();
    }
    return cache;
}

void countChange(void *cache, int, const char *, const char *table, sqlite3_int64)
{
    ++static_cast<ConnectionCache *>(cache)->tableChanges[QByteArray(table).toLower()];
}

// Deleting every row of a table at once would bypass the change count above; asked to
// ignore the delete, SQLite deletes the rows one by one instead.
int deleteRowByRow(void *, int action, const char *, const char *, const char *, const char *)
{
    return action == SQLITE_DELETE ? SQLITE_IGNORE : SQLITE_OK;
}

// Counts the changes each table gets through this handle.
void watchChanges(ConnectionCache &cache, sqlite3 *db)
{
    cache.sqlite = db;
    if (!db)
        return;
    sqlite3_update_hook(db, countChange, &cache);
    sqlite3_set_authorizer(db, deleteRowByRow, nullptr);
}

// Drops what the connection keeps and marks it closed; done before it closes.
void forgetCache(const QString &connectionName)
{
    const std::shared_ptr<ConnectionCache> cache = connectionCaches().take(connectionName);
    if (!cache)
        return;
    for (sqlite3_stmt *statement : std::as_const(cache->sqliteStatements))
        sqlite3_finalize(statement);
    sqlite3_finalize(cache->schemaVersion);
    sqlite3_finalize(cache->dataVersion);
    if (cache->sqlite)
        sqlite3_update_hook(cache->sqlite, nullptr, nullptr);
    *cache = ConnectionCache();
    cache->closed = true;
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

// The server's own message, without its severity, position and context lines and without
// Qt's note; SQLite's text as Qt gives it.
QString engineText(const QSqlError &error, bool sqlite)
{
    if (sqlite)
        return error.text();
    QString text = error.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char *severity : {"ERROR:", "FATAL:"})
        if (text.startsWith(QLatin1String(severity)))
            text = text.mid(int(std::strlen(severity))).trimmed();
    return text.isEmpty() ? error.text() : text;
}

// A file whose write bits are off, or in a folder whose write bits are off, is opened
// read-only, for every user (the folder holds the journal).
bool markedReadOnly(const QString &file)
{
    const QFileInfo info(file);
    return !(info.permissions() & QFileDevice::WriteOwner)
        || !(QFileInfo(info.absolutePath()).permissions() & QFileDevice::WriteOwner);
}

EngineError notOpened(const AliasInfo &alias, const QString &cause)
{
    return EngineError(
        QStringLiteral("Database van alias %1 niet te openen: %2").arg(alias.name, cause));
}

// SQLite's own text of a failed statement, without Qt's note.
QString sqliteText(const QSqlQuery &q)
{
    const QString text = q.lastError().databaseText();
    return text.isEmpty() ? q.lastError().text() : text;
}

// The first value of a statement's first row; throws with SQLite's text when it fails.
QString firstValue(QSqlQuery &q, const QString &sql, const AliasInfo &alias)
{
    if (!q.exec(sql) || !q.next())
        throw notOpened(alias, q.lastError().isValid() ? sqliteText(q) : sql);
    const QString value = q.value(0).toString();
    q.finish();
    return value;
}

// Nothing is written before the file has proved a sound database: SQLite checks the header
// when it reads the schema; a file that still has to switch journals is checked page by page
// first, since the switch rewrites its header.
void prepareSqlite(QSqlDatabase db, const AliasInfo &alias, bool readOnly)
{
    QSqlQuery q(db);
    firstValue(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), alias);
    const auto isWal = [](const QString &mode) {
        return mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    };
    if (!readOnly && !isWal(firstValue(q, QStringLiteral("PRAGMA journal_mode"), alias))) {
        const QString check = firstValue(q, QStringLiteral("PRAGMA quick_check(1)"), alias)
                                  .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (check != QLatin1String("ok"))
            throw notOpened(alias, QStringLiteral("database disk image is malformed: ") + check);
        const QString mode = firstValue(q, QStringLiteral("PRAGMA journal_mode=WAL"), alias);
        if (!isWal(mode))
            throw EngineError(QStringLiteral("Database van alias %1: WAL-journaal niet "
                                             "beschikbaar, journaal blijft %2")
                                  .arg(alias.name, mode));
    }
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void openSqlite(const AliasInfo &alias, const QString &connectionName)
{
    const QString file = alias.databaseFile();
    if (!QFileInfo::exists(file))
        throw EngineError(QStringLiteral("Databasebestand van alias %1 niet gevonden: %2")
                              .arg(alias.name, file));
    // SQLite would take an empty file for a new database and write one into it.
    if (QFileInfo(file).size() == 0)
        throw notOpened(alias, QStringLiteral("%1 is leeg: file is not a database").arg(file));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    const bool readOnly = markedReadOnly(file);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(alias.busyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    try {
        if (!db.open())
            throw notOpened(alias, db.lastError().text());
        prepareSqlite(db, alias, readOnly);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

// The password is never handed over: the server's client library finds it in the password
// file, the service file or the environment.
void openPostgresql(const AliasInfo &alias, const QString &connectionName)
{
#ifndef GIFTEN_WITH_LIBPQ
    // A build without the server's client library cannot watch the connection's state.
    Q_UNUSED(connectionName);
    throw EngineError(QStringLiteral("Alias %1: onbekend stuurprogramma %2")
                          .arg(alias.name, alias.driver));
#else
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(alias.host);
    if (alias.port)
        db.setPort(alias.port);
    db.setDatabaseName(alias.database);
    db.setUserName(alias.user);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString text = engineText(db.lastError(), false);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw notOpened(alias, text);
    }
    // A write waits for another's row lock as long as SQLite waits for its write lock.
    QSqlQuery(QStringLiteral("SET lock_timeout = %1").arg(alias.busyTimeoutMs), db).finish();
#endif
}

QStringList firstColumn(const SqlRows &rows)
{
    QStringList result;
    for (const QVariantList &row : rows)
        result.append(row.first().toString());
    return result;
}

// The number a pragma returns, its statement prepared once and kept in `statement`.
qint64 readPragma(sqlite3 *db, sqlite3_stmt *&statement, const char *pragma)
{
    if (!statement
        && sqlite3_prepare_v3(db, pragma, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
               != SQLITE_OK)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    const bool read = sqlite3_step(statement) == SQLITE_ROW;
    const qint64 value = read ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_reset(statement);
    if (!read)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    return value;
}

// Forgets the structure lookups when the SQLite database's schema cookie has changed.
void dropStaleLookups(ConnectionCache &cache, sqlite3 *db)
{
    const int version =
        static_cast<int>(readPragma(db, cache.schemaVersion, "PRAGMA schema_version"));
    if (version != cache.version) {
        forgetLookups(cache);
        cache.version = version;
    }
}

// The catalog queries of a PostgreSQL connection, on the tables of its current schema.
const char *pgTable = "SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') "
                      "AND relnamespace = current_schema()::regnamespace "
                      "AND lower(relname) = lower(?)";
const char *pgColumns =
    "SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
    "WHERE attrelid = to_regclass(quote_ident(?)) AND attnum > 0 AND NOT attisdropped "
    "ORDER BY attnum";
// Of the index whose name is the second value, or of the primary key when that is empty.
const char *pgIndexColumns =
    "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
    "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, seq) "
    "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
    "WHERE i.indrelid = to_regclass(quote_ident(?)) "
    "AND (lower(c.relname) = lower(?) OR (? = '' AND i.indisprimary)) ORDER BY k.seq";

// A null value as Qt's SQLite driver takes it: a null text or byte array included.
bool holdsNull(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    default: return value.isNull();
    }
}

// Binds a value the way Qt's SQLite driver binds it.
int bindSqlite(sqlite3_stmt *statement, int position, const QVariant &value)
{
    if (holdsNull(value))
        return sqlite3_bind_null(statement, position);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

// A column's value as Qt's SQLite driver reads it (a null is a null text).
QVariant sqliteValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    }
}

} // namespace

Connection::Connection(AliasInfo alias, QString connectionName)
    : m_alias(std::move(alias))
    , m_connectionName(std::move(connectionName))
    , m_dialect(*SqlDialect::named(m_alias.driver))
    , m_cache(cacheFor(m_connectionName))
{
    if (onSqlite() && !m_cache->sqlite)
        watchChanges(*m_cache, handle<sqlite3>());
}

Connection Connection::forAlias(const QString &alias)
{
    const QString name = connectionNameFor(alias);
    auto it = openAliases().constFind(name);
    if (it != openAliases().constEnd() && QSqlDatabase::contains(name)) {
        const Connection open(*it, name);
        if (!open.isBroken())
            return open;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    openAliases().remove(name);
    forgetCache(name);
    const std::optional<AliasInfo> info = AliasFile::find(alias);
    if (!info)
        throw EngineError(QStringLiteral("Onbekende alias: %1").arg(alias));
    const std::optional<SqlDialect> dialect = SqlDialect::named(info->driver);
    if (!dialect)
        throw EngineError(QStringLiteral("Alias %1: onbekend stuurprogramma %2")
                              .arg(alias, info->driver));
    if (dialect->driver() == SqlDialect::Driver::Sqlite)
        openSqlite(*info, name);
    else
        openPostgresql(*info, name);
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

template <typename Handle>
Handle *Connection::handle() const
{
    const QVariant handle = database().driver()->handle();
    return handle.isValid() ? *static_cast<Handle *const *>(handle.data()) : nullptr;
}

bool Connection::onSqlite() const
{
    return m_dialect.driver() == SqlDialect::Driver::Sqlite;
}

bool Connection::isUsable() const
{
    return !m_cache->closed && !isBroken();
}

bool Connection::isBroken() const
{
    if (onSqlite())
        return false;
#ifdef GIFTEN_WITH_LIBPQ
    return LibPq::status(handle<PGconn>()) == CONNECTION_BAD;
#else
    return true;
#endif
}

bool Connection::hasPendingWrites() const
{
    if (onSqlite()) {
        sqlite3 *db = m_cache->sqlite;
        return db && sqlite3_get_autocommit(db) == 0;
    }
#ifdef GIFTEN_WITH_LIBPQ
    const PGTransactionStatusType status = LibPq::transactionStatus(handle<PGconn>());
    return status == PQTRANS_ACTIVE || status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
#else
    return false;
#endif
}

void Connection::checkSchema() const
{
    if (onSqlite())
        dropStaleLookups(*m_cache, m_cache->sqlite);
}

quint64 Connection::lookupGeneration() const
{
    return m_cache->lookupGeneration;
}

std::optional<Connection::ChangeStamp> Connection::changeStamp(const QString &storedTable) const
{
    if (!onSqlite())
        return std::nullopt;
    ConnectionCache &cache = *m_cache;
    ChangeStamp stamp;
    stamp.connection = cache.serial;
    stamp.dataVersion = readPragma(cache.sqlite, cache.dataVersion, "PRAGMA data_version");
    stamp.tableChanges = cache.tableChanges.value(storedTable.toUtf8().toLower());
    return stamp;
}

QVariant Connection::cachedLookup(const QString &key,
                                  const std::function<QVariant()> &lookup) const
{
    ConnectionCache &cache = *m_cache;
    const auto found = cache.results.constFind(key);
    if (found != cache.results.constEnd())
        return *found;
    const QVariant result = lookup();
    cache.results.insert(key, result);
    return result;
}

std::optional<QString> Connection::storedTableName(const QString &systemName) const
{
    const QString name = TableName::stored(systemName);
    const QVariant stored = cachedLookup(QStringLiteral("table:") + name, [&] {
        const SqlRows rows =
            select(onSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                               "'table' AND name = ? COLLATE NOCASE")
                              : QString::fromLatin1(pgTable),
                   {name});
        return rows.isEmpty() ? QVariant() : rows.first().first();
    });
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

QList<StoredColumn> Connection::columns(const QString &table) const
{
    return cachedLookup(QStringLiteral("columns:") + table, [&] {
        QList<StoredColumn> result;
        const SqlRows rows =
            select(onSqlite() ? QStringLiteral("SELECT name, type FROM pragma_table_info(?)")
                              : QString::fromLatin1(pgColumns),
                   {table});
        for (const QVariantList &row : rows)
            result.append({row[0].toString(), row[1].toString()});
        return QVariant::fromValue(result);
    }).value<QList<StoredColumn>>();
}

std::optional<QStringList> Connection::indexColumns(const QString &table,
                                                    const QString &index) const
{
    const QString name = SqlDialect::indexName(table, index);
    const QVariant found = cachedLookup(QStringLiteral("index:") + name, [&] {
        if (!onSqlite()) {
            const QStringList cols =
                firstColumn(select(QString::fromLatin1(pgIndexColumns), {table, name, name}));
            return cols.isEmpty() ? QVariant() : QVariant(cols);
        }
        const SqlRows stored = select(QStringLiteral("SELECT name FROM sqlite_master "
                                                     "WHERE type = 'index' AND tbl_name = ? "
                                                     "COLLATE NOCASE AND name = ? COLLATE NOCASE"),
                                      {table, name});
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
        return firstColumn(
            onSqlite() ? select(QStringLiteral("SELECT name FROM pragma_table_info(?) "
                                               "WHERE pk > 0 ORDER BY pk"),
                                {table})
                       : select(QString::fromLatin1(pgIndexColumns),
                                {table, QStringLiteral(""), QStringLiteral("")}));
    }).toStringList();
}

QString Connection::quoted(const QString &systemName) const
{
    return SqlDialect::quoteIdentifier(m_dialect.storedName(systemName));
}

void Connection::beginWrite() const
{
    control(m_dialect.beginWrite());
}

void Connection::commit() const
{
    control(QStringLiteral("COMMIT"));
}

void Connection::control(const QString &sql) const
{
    if (onSqlite()) {
        execute(sql);
        return;
    }
    ++executedStatements;
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw failure(q.lastError());
}

EngineError Connection::failure(const QSqlError &error) const
{
    const QString text = engineText(error, onSqlite());
    // The server's codes of a connection lost (class 08) or ended by the server (57P).
    const QString code = error.nativeErrorCode();
    const bool lost = !onSqlite()
        && (isBroken() || code.startsWith(QLatin1String("08"))
            || code.startsWith(QLatin1String("57P")));
    if (!lost)
        return EngineError(text);
    return EngineError(QStringLiteral("Verbinding met de database van alias %1 verbroken: %2")
                           .arg(m_alias.name, text));
}

QSqlQuery &Connection::run(const QString &sql, const QVariantList &values) const
{
    ConnectionCache &cache = *m_cache;
    QHash<QString, QSqlQuery> &statements = cache.statements;
    auto prepared = statements.find(sql);
    if (prepared == statements.end()) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw failure(q.lastError());
        prepared = statements.insert(sql, q);
    }
    QSqlQuery &q = *prepared;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ++executedStatements;
    if (!q.exec()) {
        const EngineError error = failure(q.lastError());
        statements.erase(prepared); // prepared anew next time, in case the schema changed
        if (!onSqlite())
            forgetLookups(cache);
        throw error;
    }
    return q;
}

sqlite3_stmt *Connection::preparedSqlite(const QString &sql) const
{
    sqlite3_stmt *&statement = m_cache->sqliteStatements[sql];
    if (statement)
        return statement;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_cache->sqlite, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc == SQLITE_OK && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        statement = nullptr;
        m_cache->sqliteStatements.remove(sql);
        throw sqliteFailure("Unable to execute multiple statements at a time");
    }
    if (rc != SQLITE_OK) {
        const EngineError error = sqliteFailure("Unable to execute statement");
        m_cache->sqliteStatements.remove(sql);
        throw error;
    }
    return statement;
}

EngineError Connection::sqliteFailure(const char *qtText) const
{
    return EngineError(QString::fromUtf8(sqlite3_errmsg(m_cache->sqlite)) + QLatin1Char(' ')
                       + QLatin1String(qtText));
}

int Connection::runSqlite(const QString &sql, const QVariantList &values, SqlRows *rows) const
{
    sqlite3_stmt *statement = preparedSqlite(sql);
    if (sqlite3_bind_parameter_count(statement) != values.size())
        throw EngineError(QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < values.size(); ++i)
        bindSqlite(statement, i + 1, values[i]);
    ++executedStatements;
    const int columns = sqlite3_column_count(statement);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW && rows) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(sqliteValue(statement, c));
        rows->append(row);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const EngineError error = sqliteFailure("Unable to fetch row");
        // prepared anew next time, in case the schema changed
        m_cache->sqliteStatements.remove(sql);
        sqlite3_finalize(statement);
        throw error;
    }
    sqlite3_reset(statement);
    return sqlite3_changes(m_cache->sqlite);
}

SqlRows Connection::select(const QString &sql, const QVariantList &values) const
{
    if (onSqlite()) {
        SqlRows rows;
        runSqlite(sql, values, &rows);
        return rows;
    }
    QSqlQuery &q = run(sql, values);
    const int columns = q.record().count();
    SqlRows rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows.append(row);
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        throw failure(error);
    return rows;
}

int Connection::execute(const QString &sql, const QVariantList &values) const
{
    if (onSqlite())
        return runSqlite(sql, values, nullptr);
    QSqlQuery &q = run(sql, values);
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}
