/*
 * Gives a test a fresh database on the driver chosen for the run, with a raw connection beside the
 * engine's. The constructor points ZYL_ALIASES at its own alias file, creates the database and
 * writes the alias; the destructor closes the connections, drops a server database and puts the
 * old value back. Statements on the raw connection go through run, which turns an SQL error into a
 * test failure, and the seeding, locking and refusing helpers build on that. The driver must be
 * set before the first object is made, because creation, queries and cleanup each ask for it
 * again.
 */
#include "TempDatabase.h"

#include "data/SchemaHelper.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Returns a reference so that setDriver can assign through it; until then the run is on SQLite.
SqlDialect::Driver &runDriver()
{
    static SqlDialect::Driver driver = SqlDialect::Driver::Sqlite;
    return driver;
}

// Registers the connection in Qt's global list, where raw() and serverAdmin() later find it by
// name. A failed open marks the test as failed but still returns the connection, so the caller
// runs on.
QSqlDatabase connectTo(const AliasInfo &alias, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(TempDatabase::dialect().qtDriver(), connectionName);
    if (TempDatabase::onSqlite()) {
        db.setDatabaseName(alias.databaseFile());
    } else {
        db.setHostName(alias.host);
        db.setPort(alias.port);
        db.setDatabaseName(alias.database);
        db.setUserName(alias.user);
    }
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

// The server's own database, on which the test databases are created and dropped.
QSqlDatabase serverAdmin()
{
    const QString name = QStringLiteral("test-server-admin");
    // Opened on first use and then shared by later databases of the run. It has to be a connection
    // of its own, because PostgreSQL does not drop the database a session is connected to.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    return connectTo(TempDatabase::testServer(), name);
}

void runOnServer(const QString &sql)
{
    QSqlQuery q(serverAdmin());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace

void TempDatabase::setDriver(SqlDialect::Driver driver)
{
    runDriver() = driver;
}

SqlDialect TempDatabase::dialect()
{
    return SqlDialect(runDriver());
}

QString TempDatabase::lockedText()
{
    // The last line is the database's own wording, so it differs per driver; PostgreSQL words it
    // by its lc_messages setting.
    return onSqlite() ? QStringLiteral("De database is bezet door een andere gebruiker of een "
                                       "ander programma; probeer het zo opnieuw.\n"
                                       "database is locked")
                      : QStringLiteral("Een andere gebruiker houdt deze gegevens vast en het "
                                       "wachten daarop duurde te lang; probeer het zo opnieuw.\n"
                                       "canceling statement due to lock timeout");
}

QString TempDatabase::refusedText(const QString &message)
{
    return QStringLiteral("De database weigert deze wijziging.\n") + message;
}

AliasInfo TempDatabase::testServer()
{
    AliasInfo server{QString(), QStringLiteral("postgresql"), QString(), QString()};
    // Reads parts such as "host=/tmp/pg;port=5433;user=test". An unset variable splits into one
    // empty part whose key matches nothing, so the host stays empty.
    for (const QString &part : qEnvironmentVariable("ZYL_TEST_PG").split(QLatin1Char(';'))) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        // Takes everything after the first "=", so a value may itself contain that sign.
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            server.host = value;
        else if (key == QLatin1String("port"))
            server.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            server.database = value;
        else if (key == QLatin1String("user"))
            server.user = value;
    }
    return server;
}

TempDatabase::TempDatabase(const QString &alias, int busyTimeoutMs)
    : m_connectionName(QStringLiteral("test-raw-") + QUuid::createUuid().toString())
    , m_previousAliases(qgetenv("ZYL_ALIASES"))
{
    // Comes before the switch of alias file, so that no engine connection opened through the
    // previous file carries over into this database.
    Connection::closeAll();
    qputenv("ZYL_ALIASES", aliasFile().toUtf8());
    if (onSqlite()) {
        m_alias = {alias, QStringLiteral("sqlite"), dir(), QStringLiteral("zyl08.sqlite"),
                   busyTimeoutMs};
        SchemaHelper::createDatabase(file());
        connectTo(m_alias, m_connectionName);
    } else {
        // Host, port and user come from the server's settings; name, timeout and database are
        // replaced below.
        m_alias = testServer();
        m_alias.name = alias;
        m_alias.busyTimeoutMs = busyTimeoutMs;
        // Id128 writes the UUID as 32 hexadecimal digits without braces or dashes. With the prefix
        // that makes a 36-character lower-case name that needs no quotes in SQL and fits
        // PostgreSQL's 63-byte limit.
        m_alias.database = QStringLiteral("zyl_") + QUuid::createUuid().toString(QUuid::Id128);
        runOnServer(QStringLiteral("CREATE DATABASE ") + m_alias.database);
        SchemaHelper::createTables(connectTo(m_alias, m_connectionName), dialect());
    }
    // Written last, since the database name is only settled in the branches above.
    AliasFile::write(m_alias);
}

TempDatabase::~TempDatabase()
{
    Connection::closeAll();
    // Passing false fetches the connection without reopening it. The handle is a temporary that is
    // gone when the statement ends, so removeDatabase finds no copy made here still in use.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    // Must follow the closing above. FORCE ends sessions that are still connected, which would
    // otherwise make PostgreSQL refuse the drop.
    if (!onSqlite())
        runOnServer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_alias.database));
    qputenv("ZYL_ALIASES", m_previousAliases);
}

QString TempDatabase::file() const
{
    return QDir(dir()).filePath(QStringLiteral("zyl08.sqlite"));
}

QString TempDatabase::aliasFile() const
{
    return QDir(dir()).filePath(QStringLiteral("aliases.ini"));
}

QSqlDatabase TempDatabase::raw() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void TempDatabase::reconnect()
{
    // Copies of a QSqlDatabase share one connection, so closing and opening the loop's copy acts
    // on the registered one.
    for (QSqlDatabase db : {raw(), serverAdmin()}) {
        db.close();
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
}

QSqlQuery TempDatabase::run(const QString &sql, const QVariantList &values)
{
    // PostgreSQL prepares no statement of transaction control or structure: those, which
    // have no values, run as they stand.
    QSqlQuery q(raw());
    bool done = false;
    if (values.isEmpty()) {
        done = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        done = q.exec();
    }
    // Reports the error without stopping the test. The failed query is still returned; its next()
    // gives false, so scalar then yields an invalid QVariant and rows an empty list.
    EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

void TempDatabase::exec(const QString &sql, const QVariantList &values)
{
    run(sql, values);
}

QVariant TempDatabase::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QStringList TempDatabase::rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = run(sql, values);
    QStringList result;
    while (q.next()) {
        QStringList cols;
        // A row of 1, null and "x" becomes "1|NULL|x".
        for (int i = 0; i < q.record().count(); ++i)
            cols.append(q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        result.append(cols.join(QLatin1Char('|')));
    }
    return result;
}

QStringList TempDatabase::tableNames()
{
    // The LIKE leaves out SQLite's internal tables, such as sqlite_sequence.
    return rows(onSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite%' ORDER BY name")
                           : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = "
                                            "current_schema() ORDER BY tablename"));
}

QStringList TempDatabase::snapshot(int id)
{
    // A negative ID means no filter. With an ID, the query needs an ID column in every table.
    const QString where = id < 0 ? QString() : QStringLiteral(" WHERE ID = %1").arg(id);
    QStringList result;
    for (const QString &table : tableNames()) {
        QStringList found = rows(QStringLiteral("SELECT * FROM %1%2").arg(table, where));
        // A SELECT without ORDER BY promises no order, so the rows are sorted to make two
        // snapshots comparable.
        found.sort();
        // PostgreSQL stores unquoted names in lower case; lowering the prefix makes Pga_Giften
        // read "pga_giften: " on either driver.
        for (const QString &row : found)
            result.append(table.toLower() + QStringLiteral(": ") + row);
    }
    return result;
}

void TempDatabase::holdWriteLock()
{
    // IMMEDIATE takes SQLite's single write lock at once instead of at the first write.
    if (onSqlite()) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    exec(QStringLiteral("BEGIN"));
    // PostgreSQL has no write lock on a whole database, so each table is locked. EXCLUSIVE mode
    // stops other writers but lets plain SELECTs through.
    exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tableNames().join(", ")));
}

void TempDatabase::refuseUpdates(const QString &table, const QString &message, const QString &field)
{
    // With a field, the trigger fires only for updates whose SET list names that column.
    refuse(field.isEmpty() ? QStringLiteral("UPDATE") : QStringLiteral("UPDATE OF ") + field, table,
           message);
}

void TempDatabase::refuseInserts(const QString &table, const QString &message)
{
    refuse(QStringLiteral("INSERT"), table, message);
}

// The trigger is named after the table alone, so a table can have one refusal at a time, for
// updates or for inserts. Table and message become part of the SQL text, as these statements take
// no bound values, so the message must contain no single quote.
void TempDatabase::refuse(const QString &event, const QString &table, const QString &message)
{
    if (onSqlite()) {
        exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 "
                            "BEGIN SELECT RAISE(ABORT, '%3'); END")
                 .arg(table, event, message));
        return;
    }
    // The function comes first because the trigger refers to it by name.
    exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$BEGIN RAISE EXCEPTION '%2'; END$$")
             .arg(table, message));
    exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 "
                        "FOR EACH ROW EXECUTE FUNCTION refuse_%1()")
             .arg(table, event));
}

void TempDatabase::allowUpdates(const QString &table)
{
    // A trigger name belongs to the whole schema in SQLite but to one table in PostgreSQL, hence
    // the ON.
    exec(onSqlite() ? QStringLiteral("DROP TRIGGER refuse_%1").arg(table)
                    : QStringLiteral("DROP TRIGGER refuse_%1 ON %1").arg(table));
}

int TempDatabase::addTaxpayer(const QString &name, const QString &partner,
                              const QString &fiscaalPartner)
{
    exec(QStringLiteral("INSERT INTO Belplichtige (CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) "
                        "VALUES (?, ?, ?)"),
         {name, partner, fiscaalPartner});
    // The insert leaves the ID to the database. The highest ID is the new row's as long as IDs
    // grow and no other connection inserts in between.
    return scalar(QStringLiteral("SELECT max(ID) FROM Belplichtige")).toInt();
}

void TempDatabase::addGift(int id, const QVariant &cat, const QVariant &amount,
                           const QString &description, const QString &aangever)
{
    // Category and amount are QVariants, so a test can also store null in them.
    exec(QStringLiteral("INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {id, cat, description, amount, aangever});
}

void TempDatabase::addTotals(int id, const QVariant &threshold)
{
    exec(QStringLiteral("INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (?, ?)"), {id, threshold});
}
