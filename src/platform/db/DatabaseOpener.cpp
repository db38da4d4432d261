#include "platform/db/DatabaseOpener.h"

#include "platform/db/AliasFile.h"
#include "platform/db/ConnectionDriver.h"
#include "platform/db/EngineError.h"
#include "platform/db/PostgresMessage.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

namespace {

bool onReadOnlyDisk(const QString &file)
{
    return QStorageInfo(QFileInfo(file).absolutePath()).isReadOnly();
}

// A file whose write bits are off, or in a folder whose write bits are off, is opened
// read-only, for every user (the folder holds the journal); so is a file on a read-only disk.
bool markedReadOnly(const QString &file)
{
    const QFileInfo info(file);
    return !(info.permissions() & QFileDevice::WriteOwner)
           || !(QFileInfo(info.absolutePath()).permissions() & QFileDevice::WriteOwner)
           || onReadOnlyDisk(file);
}

// On a read-only disk SQLite cannot make the WAL's index beside the file, and without one it
// refuses to read it. Nothing changes the file there: with no WAL left to read, nor an index
// to read it by, the file is read as it stands.
bool readAsItStands(const QString &file)
{
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return onReadOnlyDisk(file) && (!wal.exists() || wal.size() == 0)
           && !QFileInfo::exists(file + QStringLiteral("-shm"));
}

// Opened read-write, SQLite reads a file it may not write read-only.
bool openedReadOnly(const QSqlDatabase &db)
{
    sqlite3 *handle = ConnectionDriver::nativeHandle<sqlite3>(db);
    return handle && sqlite3_db_readonly(handle, "main") == 1;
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
        throw DatabaseOpener::notOpened(alias.name, q.lastError().isValid() ? sqliteText(q) : sql);
    const QString value = q.value(0).toString();
    q.finish();
    return value;
}

// Nothing is read or written before the file has proved a sound database: SQLite checks the
// header when it reads the schema, and the pages are checked once for each connection, since
// plain reads pass over much damage and return part of the rows as if that were all.
void prepareSqlite(QSqlDatabase db, const AliasInfo &alias, bool readOnly)
{
    QSqlQuery q(db);
    firstValue(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), alias);
    const QString malformed = QStringLiteral("database disk image is malformed");
    const QString check = firstValue(q, QStringLiteral("PRAGMA quick_check(1)"), alias)
                              .replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (check != QLatin1String("ok"))
        throw DatabaseOpener::notOpened(alias.name, check == malformed
                                                        ? check
                                                        : malformed + QStringLiteral(": ") + check);
    const auto isWal = [](const QString &mode) {
        return mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    };
    if (!readOnly && !isWal(firstValue(q, QStringLiteral("PRAGMA journal_mode"), alias))) {
        const QString mode = firstValue(q, QStringLiteral("PRAGMA journal_mode=WAL"), alias);
        if (!isWal(mode))
            throw EngineError(QStringLiteral("Database van alias %1: WAL-journaal niet "
                                             "beschikbaar, journaal blijft %2")
                                  .arg(alias.name, mode));
    }
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

} // namespace

EngineError DatabaseOpener::notOpened(const QString &aliasName, const QString &cause)
{
    return EngineError(
        QStringLiteral("Database van alias %1 niet te openen\n%2").arg(aliasName, cause));
}

void DatabaseOpener::openSqlite(const AliasInfo &alias, const QString &connectionName)
{
    const QString file = alias.databaseFile();
    if (!QFileInfo::exists(file))
        throw EngineError(
            QStringLiteral("Databasebestand van alias %1 niet gevonden: %2").arg(alias.name, file));
    // SQLite would take an empty file for a new database and write one into it.
    if (QFileInfo(file).size() == 0)
        throw notOpened(alias.name, QStringLiteral("%1 is leeg: file is not a database").arg(file));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(alias.busyTimeoutMs);
    if (markedReadOnly(file))
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (readAsItStands(file)) {
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?immutable=1"));
    } else {
        db.setDatabaseName(file);
    }
    db.setConnectOptions(options);
    try {
        if (!db.open())
            throw notOpened(alias.name, db.lastError().databaseText().isEmpty()
                                            ? db.lastError().text()
                                            : db.lastError().databaseText());
        prepareSqlite(db, alias, openedReadOnly(db));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

// The password is never handed over: the server's client library finds it in the password
// file, the service file or the environment.
void DatabaseOpener::openPostgresql(const AliasInfo &alias, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(alias.host);
    if (alias.port)
        db.setPort(alias.port);
    db.setDatabaseName(alias.database);
    db.setUserName(alias.user);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString text = PostgresMessage::of(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw notOpened(alias.name, text);
    }
    // A write waits for another's row lock as long as SQLite waits for its write lock.
    QSqlQuery(QStringLiteral("SET lock_timeout = %1").arg(alias.busyTimeoutMs), db).finish();
}
