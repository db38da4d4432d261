#pragma once

#include "QtPrinters.h"
#include "StatePrinter.h"
#include "platform/db/AliasFile.h"
#include "platform/db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// A real return database made by the schema helper, with an alias file naming it "ZYL08"
// installed through $ZYL_ALIASES: an SQLite file in a temporary folder, or, when the test
// program runs with --driver=postgresql, a fresh database on the server of $ZYL_TEST_PG
// (dropped at the end). Its own raw connection lets a test seed and read the tables the way
// the host would, beside the engine.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &alias = QStringLiteral("ZYL08"), int busyTimeoutMs = 200);
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    // The driver of this test program's run, and the dialect of its databases.
    static void setDriver(SqlDialect::Driver driver);
    static SqlDialect dialect();
    static bool onSqlite() { return dialect().driver() == SqlDialect::Driver::Sqlite; }
    // The engine's text for a write that waited in vain for holdWriteLock's lock, and for an
    // update that refuseUpdates refused with the message.
    static QString lockedText();
    static QString refusedText(const QString &message);
    // The server's connection settings from $ZYL_TEST_PG; empty host when there is none.
    static AliasInfo testServer();

    QString dir() const { return m_dir.path(); }
    QString file() const;
    QString aliasFile() const;
    const AliasInfo &alias() const { return m_alias; }

    // Runs a statement on the raw connection; fails the test on an error.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Every row, each as its columns joined by "|" (null as "NULL").
    QStringList rows(const QString &sql, const QVariantList &values = {});
    QSqlDatabase raw() const;
    // Opens the raw connection and the server's own anew, after the server restarted.
    void reconnect();
    // The stored names of the tables, sorted.
    QStringList tableNames();
    // Every row of every table, or those of one ID, sorted, for telling what changed.
    QStringList snapshot(int id = -1);
    // Opens a transaction on the raw connection that keeps every other connection from
    // writing until ROLLBACK.
    void holdWriteLock();
    // Makes every update of the table (of the field, when given), or every insert into it,
    // fail with the message; allowUpdates ends either.
    void refuseUpdates(const QString &table, const QString &message,
                       const QString &field = QString());
    void refuseInserts(const QString &table, const QString &message);
    void allowUpdates(const QString &table);

    // Inserts a taxpayer and returns its ID.
    int addTaxpayer(const QString &name, const QString &partner, const QString &fiscaalPartner);
    void addGift(int id, const QVariant &cat, const QVariant &amount,
                 const QString &description = QStringLiteral("gift"),
                 const QString &aangever = QStringLiteral("1"));
    void addTotals(int id, const QVariant &threshold = 100.0);

private:
    void refuse(const QString &event, const QString &table, const QString &message);
    QSqlQuery run(const QString &sql, const QVariantList &values);

    QTemporaryDir m_dir;
    QString m_connectionName;
    QByteArray m_previousAliases;
    AliasInfo m_alias;
};
