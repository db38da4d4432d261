// One whole call's data work (open and link the tables, a changed line, recalculate, write
// back, close) for a taxpayer with 20 lines, on PostgreSQL over its local socket, in return
// databases of 1 000 and 1 000 000 gift lines, beside the same reads and writes sent with
// libpq itself (statements prepared once, each write its own transaction). Reports the
// engine's time per call, the raw time per call ("raw_us") and their ratio.
//
// Runs on the server of $ZYL_TEST_PG (see scripts/with-postgres.sh); without one it says so
// and ends. From the build folder:
//     bash ../scripts/with-postgres.sh ./bench/bench_pg_call
#include "data/DataModule.h"
#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "ModuleCall.h"
#include "PairedTiming.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int linesPerTaxpayer = 20;

// The server's settings from $ZYL_TEST_PG, with the database name replaced.
AliasInfo server(const QString &database)
{
    AliasInfo info{QStringLiteral("ZYL08"), QStringLiteral("postgresql"), QString(), database};
    for (const QString &part : qEnvironmentVariable("ZYL_TEST_PG").split(QLatin1Char(';'))) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            info.host = value;
        else if (key == QLatin1String("port"))
            info.port = value.toInt();
        else if (key == QLatin1String("dbname") && database.isEmpty())
            info.database = value;
        else if (key == QLatin1String("user"))
            info.user = value;
    }
    return info;
}

QSqlDatabase connect(const AliasInfo &alias, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(alias.host);
    db.setPort(alias.port);
    db.setDatabaseName(alias.database);
    db.setUserName(alias.user);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

void exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

// The fill of a return database of that many lines, interleaved over the taxpayers.
const char *const fillStatements[] = {
    "INSERT INTO belplichtige (id, corresp_naam, p_naam, fiscaal_partner) "
    "SELECT g, 'Naam ' || g, 'Partner', 'J' FROM generate_series(1, %1) g",
    "INSERT INTO pga_giften (id, cat, omschrijving, bedrag, aangever) "
    "SELECT 1 + n % %1, (1 + n % 2)::text, 'Gift', 10 + n % 20, '1' "
    "FROM generate_series(0, %2 - 1) n",
    "INSERT INTO pga_giftenalg (id, aandeelpartner, aangever) "
    "SELECT g, 12.5, '1' FROM generate_series(1, %1) g",
    "INSERT INTO tot_pga (id, norm_giften, giften_pu, dr_giften) "
    "SELECT g, 0, 0, 100 FROM generate_series(1, %1) g",
    "INSERT INTO b_totalen (id, pga_giften) SELECT g, 0 FROM generate_series(1, %1) g",
    "INSERT INTO p_totalen (id, pga_giften) SELECT g, 0 FROM generate_series(1, %1) g",
    "ANALYZE",
};

// The return databases of this run, made once per size and dropped at its end.
class BenchDatabases
{
public:
    ~BenchDatabases()
    {
        if (m_names.empty())
            return;
        Connection::closeAll();
        QSqlDatabase admin = QSqlDatabase::database(QStringLiteral("bench-admin"));
        for (const auto &[lines, name] : m_names)
            exec(admin, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    }

    // Points the alias "ZYL08" at the database of that many lines, making it first.
    AliasInfo use(int lines)
    {
        QString &name = m_names[lines];
        if (name.isEmpty()) {
            name = QStringLiteral("zyl_bench_%1_%2")
                       .arg(lines)
                       .arg(QCoreApplication::applicationPid());
            make(name, lines);
        }
        Connection::closeAll();
        qputenv("ZYL_ALIASES", (m_dir.path() + QStringLiteral("/aliases.ini")).toUtf8());
        const AliasInfo alias = server(name);
        AliasFile::write(alias);
        return alias;
    }

private:
    void make(const QString &name, int lines)
    {
        if (!QSqlDatabase::contains(QStringLiteral("bench-admin")))
            connect(server(QString()), QStringLiteral("bench-admin"));
        QSqlDatabase admin = QSqlDatabase::database(QStringLiteral("bench-admin"));
        exec(admin, QStringLiteral("CREATE DATABASE ") + name);
        {
            QSqlDatabase db = connect(server(name), QStringLiteral("bench-fill"));
            SchemaHelper::createTables(db, SqlDialect(SqlDialect::Driver::Postgresql));
            const QString taxpayers = QString::number(lines / linesPerTaxpayer);
            for (const char *sql : fillStatements)
                exec(db, QString::fromLatin1(sql)
                             .replace(QLatin1String("%1"), taxpayers)
                             .replace(QLatin1String("%2"), QString::number(lines)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    }

    QTemporaryDir m_dir;
    std::map<int, QString> m_names;
};

// The run's databases, made in main.
BenchDatabases *&databases()
{
    static BenchDatabases *made = nullptr;
    return made;
}

// The reads and writes of one call, on a libpq connection of its own, each statement
// prepared once; the gift line's and the totals' stores check the values read, as the
// engine's do.
const char *const gifts = "SELECT nr, id, cat, omschrijving, bedrag, aangever FROM pga_giften "
                          "WHERE id = $1 ORDER BY id, nr";
const char *const totals = "SELECT ctid, id, norm_giften, giften_pu, giften, giften_aandeelpar, "
                           "dr_giften FROM tot_pga WHERE id = $1 ORDER BY id, ctid";
const char *const rawStatements[] = {
    "SELECT id, corresp_naam, p_naam, fiscaal_partner FROM belplichtige WHERE id = $1 "
    "ORDER BY id",
    gifts,
    "SELECT ctid, id, aandeelpartner, aangever FROM pga_giftenalg WHERE id = $1 "
    "ORDER BY id, ctid",
    "SELECT nr, id, pga_giften FROM b_totalen WHERE id = $1 ORDER BY id, nr",
    "SELECT nr, id, pga_giften FROM p_totalen WHERE id = $1 ORDER BY id, nr",
    totals,
    // The close in one transaction, under the lock the module's closes of one taxpayer take.
    "BEGIN",
    "SELECT pg_advisory_xact_lock((CAST(1195984468 AS bigint) << 32) | $1)",
    "UPDATE pga_giften SET id = id, cat = cat, omschrijving = omschrijving, bedrag = $2, "
    "aangever = '1' WHERE nr = (SELECT min(nr) FROM pga_giften WHERE id = $1) "
    "AND id IS NOT DISTINCT FROM $1 AND cat IS NOT DISTINCT FROM cat "
    "AND omschrijving IS NOT DISTINCT FROM omschrijving AND bedrag IS NOT DISTINCT FROM bedrag "
    "AND aangever IS NOT DISTINCT FROM aangever "
    "RETURNING nr, id, cat, omschrijving, bedrag, aangever",
    gifts,
    totals,
    "UPDATE tot_pga SET norm_giften = (SELECT SUM (bedrag) FROM pga_giften "
    "WHERE cat = '1' AND id = $1) WHERE id = $1",
    "UPDATE tot_pga SET giften_pu = (SELECT SUM (bedrag) FROM pga_giften "
    "WHERE cat = '2' AND id = $1) WHERE id = $1",
    totals,
    "UPDATE b_totalen SET id = id, pga_giften = $2 WHERE id = $1 "
    "AND pga_giften IS NOT DISTINCT FROM pga_giften RETURNING nr, id, pga_giften",
    "UPDATE tot_pga SET giften_aandeelpar = 12.5 WHERE id = $1 "
    "AND norm_giften IS NOT DISTINCT FROM norm_giften RETURNING ctid, id, norm_giften",
    "COMMIT",
};

class RawCall
{
public:
    explicit RawCall(const AliasInfo &alias)
    {
        const std::string conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                         .arg(alias.host)
                                         .arg(alias.port)
                                         .arg(alias.database, alias.user)
                                         .toStdString();
        m_db = PQconnectdb(conninfo.c_str());
        if (PQstatus(m_db) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_db));
        for (const char *sql : rawStatements)
            m_names.push_back(prepare(sql));
    }
    ~RawCall() { PQfinish(m_db); }
    RawCall(const RawCall &) = delete;
    RawCall &operator=(const RawCall &) = delete;

    void run(int taxpayer, double amount)
    {
        const std::string id = std::to_string(taxpayer);
        const std::string value = std::to_string(amount);
        for (const std::string &name : m_names) {
            const char *values[] = {id.c_str(), value.c_str()};
            PGresult *result = PQexecPrepared(m_db, name.c_str(), paramCount(name), values, nullptr,
                                              nullptr, 0);
            const ExecStatusType status = PQresultStatus(result);
            PQclear(result);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
                throw std::runtime_error(PQerrorMessage(m_db));
        }
    }

private:
    std::string prepare(const char *sql)
    {
        const std::string text = sql;
        const int params = text.find("$2") != std::string::npos   ? 2
                           : text.find("$1") != std::string::npos ? 1
                                                                  : 0;
        const std::string name = "s" + std::to_string(params) + "_" + std::to_string(m_next++);
        PGresult *result = PQprepare(m_db, name.c_str(), sql, params, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(m_db));
        return name;
    }
    static int paramCount(const std::string &name) { return name[1] - '0'; }

    PGconn *m_db = nullptr;
    std::vector<std::string> m_names;
    int m_next = 0;
};

void BM_PgGiftCall(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const AliasInfo alias = databases()->use(lines);
    const int taxpayer = lines / linesPerTaxpayer / 2; // one in the middle
    TDataModule1 module;
    ModuleCall::run(module, taxpayer, 1.0); // the first call of a process links the tables
    RawCall raw(alias);
    PairedTiming::run(
        state, [&](double amount) { ModuleCall::run(module, taxpayer, amount); },
        [&](double amount) { raw.run(taxpayer, amount); });
}

BENCHMARK(BM_PgGiftCall)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZYL_TEST_PG")
        || !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        std::printf("bench_pg_call: no PostgreSQL server ($ZYL_TEST_PG unset, see "
                    "scripts/with-postgres.sh) or no Qt driver for it: nothing measured\n");
        return 0;
    }
    BenchDatabases made;
    databases() = &made;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
