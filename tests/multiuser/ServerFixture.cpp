/*
 * Ties the life of a test's database to a reachable PostgreSQL server and reads back what the
 * tests stored there. whyNoServer is static, so a test outside this fixture can ask it too. SetUp
 * skips before it creates db, so a derived SetUp must check IsSkipped() before using it.
 */
#include "ServerFixture.h"

#include <QProcess>
#include <QSqlDatabase>

std::optional<std::string> ServerFixture::whyNoServer()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return "Qt's PostgreSQL driver is not installed: the PostgreSQL tests are skipped";
    if (TempDatabase::testServer().host.isEmpty())
        return "no PostgreSQL test server ($ZYL_TEST_PG unset, see scripts/with-postgres.sh): "
               "the PostgreSQL tests are skipped";
    return std::nullopt;
}

void ServerFixture::SetUp()
{
    if (const std::optional<std::string> why = whyNoServer())
        GTEST_SKIP() << *why;
    TempDatabase::setDriver(SqlDialect::Driver::Postgresql);
    db = std::make_unique<TempDatabase>();
}

void ServerFixture::controlServer(const QString &action)
{
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    ctl.start(qEnvironmentVariable("ZYL_TEST_PG_CTL"), {action});
    // Waits without a limit. A failed ASSERT returns only from this function, and the caller goes
    // on.
    ASSERT_TRUE(ctl.waitForFinished(-1)) << ctl.errorString().toStdString();
    ASSERT_EQ(ctl.exitCode(), 0) << ctl.readAll().toStdString();
}

QStringList ServerFixture::lines(int taxpayer)
{
    return db->rows("SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ? ORDER BY NR", {taxpayer});
}

QStringList ServerFixture::rowsOf(int taxpayer)
{
    QStringList result;
    // Relies on an ID column in every table that tableNames() gives.
    for (const QString &table : db->tableNames())
        for (const QString &row :
             db->rows(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(table), {taxpayer}))
            result.append(table + QStringLiteral(": ") + row);
    return result;
}
