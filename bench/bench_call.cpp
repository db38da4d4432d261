// One whole call's data work (open and link the tables, a changed line, recalculate, write
// back, close) for a taxpayer with 20 lines, in return databases of growing size, beside the
// same reads and writes done with SQLite's own C interface. Reports the engine's time per
// call, the raw time per call ("raw_us") and their ratio.

#include "data/DataModule.h"
#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "ModuleCall.h"
#include "PairedTiming.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int linesPerTaxpayer = 20;
using Clock = std::chrono::steady_clock;

QString benchDir()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("giften-bench-call-v1"));
    QDir().mkpath(dir);
    return dir;
}

QString fileName(int lines)
{
    return QStringLiteral("lines-%1.sqlite").arg(lines);
}

int taxpayerOf(int lines)
{
    return lines / linesPerTaxpayer / 2; // one in the middle
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// A prepared statement, reset and rebound for every use.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
        : m_db(db)
    {
        check(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr), db, sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, sqlite3_int64 value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement &bind(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    // Reads every row; returns the first column of the first row (0 when there is none).
    sqlite3_int64 run()
    {
        sqlite3_int64 first = 0;
        bool seen = false;
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            if (!seen)
                first = sqlite3_column_int64(m_stmt, 0);
            seen = true;
        }
        check(rc, m_db, sqlite3_sql(m_stmt));
        sqlite3_reset(m_stmt);
        return first;
    }

    // Reads every row; returns the sums of column 5 for category 1 and category 2 (column 3).
    std::pair<double, double> sumByCategory()
    {
        std::pair<double, double> sums;
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            const auto *category = sqlite3_column_text(m_stmt, 3);
            const double amount = sqlite3_column_double(m_stmt, 5);
            if (category && category[0] == '1')
                sums.first += amount;
            else if (category && category[0] == '2')
                sums.second += amount;
        }
        check(rc, m_db, sqlite3_sql(m_stmt));
        sqlite3_reset(m_stmt);
        return sums;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

void fill(sqlite3 *db, int lines)
{
    exec(db, "BEGIN");
    Statement payer(db, "INSERT INTO Belplichtige (CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) "
                        "VALUES ('Jansen', 'Pietersen', 'J')");
    Statement gift(db, "INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
                       "VALUES (?, ?, 'Gift', ?, '1')");
    Statement share(db, "INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) "
                        "VALUES (?, 12.5, '1')");
    Statement totals(db, "INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) "
                         "VALUES (?, 0, 0, 100)");
    Statement finalTotals(db, "INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 0)");
    Statement partnerTotals(db, "INSERT INTO P_Totalen (ID, PGA_GIFTEN) VALUES (?, 0)");
    for (sqlite3_int64 id = 1; id <= lines / linesPerTaxpayer; ++id) {
        payer.run();
        for (int n = 0; n < linesPerTaxpayer; ++n)
            gift.bind(1, id).bind(2, sqlite3_int64{n % 2 + 1}).bind(3, 10.0 + n).run();
        share.bind(1, id).run();
        totals.bind(1, id).run();
        finalTotals.bind(1, id).run();
        partnerTotals.bind(1, id).run();
    }
    exec(db, "COMMIT");
}

// The return database with that many gift lines, made once and kept in the temp folder.
QString database(int lines)
{
    const QString file = QDir(benchDir()).filePath(fileName(lines));
    if (QFile::exists(file))
        return file;
    const QString building = file + QStringLiteral(".building");
    QFile::remove(building);
    SchemaHelper::createDatabase(building);
    sqlite3 *db = nullptr;
    check(sqlite3_open(building.toUtf8().constData(), &db), db, "open");
    fill(db, lines);
    sqlite3_close(db);
    QFile::rename(building, file);
    return file;
}

void useDatabase(int lines)
{
    database(lines);
    Connection::closeAll();
    qputenv("ZYL_ALIASES", QDir(benchDir()).filePath(QStringLiteral("aliases.ini")).toUtf8());
    AliasFile::write(
        {QStringLiteral("ZYL08"), QStringLiteral("sqlite"), benchDir(), fileName(lines), 5000});
}

// The same reads and writes as one call, on a connection of its own set up as the engine's.
class RawCall
{
public:
    explicit RawCall(const QString &file)
    {
        check(sqlite3_open(file.toUtf8().constData(), &m_db), m_db, "open");
        sqlite3_busy_timeout(m_db, 5000);
        exec(m_db, "PRAGMA journal_mode=WAL");
        exec(m_db, "PRAGMA synchronous=FULL");
        // As the engine opens a connection: the pages are checked once, on the first open.
        statement("PRAGMA quick_check(1)").run();
    }
    ~RawCall()
    {
        m_statements.clear();
        sqlite3_close(m_db);
    }

    // The reads of opening, then the close as the module makes it: one transaction for the
    // changed line, the sums checked against the lines, the recalculation and the write-back.
    void run(sqlite3_int64 id, double amount)
    {
        read("SELECT ID, CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER FROM Belplichtige WHERE ID = ?", id);
        const sqlite3_int64 line
            = read("SELECT rowid, NR, ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften "
                   "WHERE ID = ? ORDER BY ID, NR LIMIT 1",
                   id);
        readGifts(id);
        read("SELECT rowid, ID, AANDEELPARTNER, AANGEVER FROM Pga_GiftenAlg WHERE ID = ?", id);
        const sqlite3_int64 finalTotals
            = read("SELECT rowid, NR, ID, PGA_GIFTEN FROM B_Totalen WHERE ID = ?", id);
        read("SELECT rowid, NR, ID, PGA_GIFTEN FROM P_Totalen WHERE ID = ?", id);
        const sqlite3_int64 totals = readTotals(id);
        statement("BEGIN IMMEDIATE").run();
        write("UPDATE Pga_Giften SET BEDRAG = ?2 WHERE rowid = ?1", line, amount);
        readGifts(id);
        write("UPDATE Tot_Pga SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM Pga_Giften "
              "WHERE CAT = '1' AND ID = ?1) WHERE ID = ?1",
              id);
        write("UPDATE Tot_Pga SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM Pga_Giften "
              "WHERE CAT = '2' AND ID = ?1) WHERE ID = ?1",
              id);
        readTotals(id);
        write("UPDATE B_Totalen SET PGA_GIFTEN = ?2 WHERE rowid = ?1", finalTotals, amount);
        write("UPDATE Tot_Pga SET GIFTEN_AANDEELPAR = ?2 WHERE rowid = ?1", totals, 12.5);
        statement("COMMIT").run();
    }

private:
    Statement &statement(const char *sql)
    {
        for (auto &[text, stmt] : m_statements)
            if (text == sql)
                return *stmt;
        m_statements.emplace_back(sql, std::make_unique<Statement>(m_db, sql));
        return *m_statements.back().second;
    }
    sqlite3_int64 read(const char *sql, sqlite3_int64 id)
    {
        return statement(sql).bind(1, id).run();
    }
    sqlite3_int64 readTotals(sqlite3_int64 id)
    {
        return read("SELECT rowid, ID, NORM_GIFTEN, GIFTEN_PU, GIFTEN, GIFTEN_AANDEELPAR, "
                    "DR_GIFTEN FROM Tot_Pga WHERE ID = ?",
                    id);
    }
    // The lines, summed per category as the module compares them with the stored sums.
    void readGifts(sqlite3_int64 id)
    {
        Statement &gifts = statement("SELECT rowid, NR, ID, CAT, OMSCHRIJVING, BEDRAG, "
                                     "AANGEVER FROM Pga_Giften WHERE ID = ? ORDER BY ID, NR");
        gifts.bind(1, id);
        m_sums = gifts.sumByCategory();
    }
    void write(const char *sql, sqlite3_int64 key, double value = 0)
    {
        statement(sql).bind(1, key).bind(2, value).run();
    }

    sqlite3 *m_db = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<Statement>>> m_statements;
    std::pair<double, double> m_sums;
};

void BM_GiftCall(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    useDatabase(lines);
    const int taxpayer = taxpayerOf(lines);
    TDataModule1 module;
    const auto firstStart = Clock::now();
    ModuleCall::run(module, taxpayer, 1.0); // the first call of a process links the tables
    const double firstSeconds = std::chrono::duration<double>(Clock::now() - firstStart).count();
    const auto rawStart = Clock::now();
    RawCall raw(database(lines));
    raw.run(taxpayer, 1.0);
    const double rawFirstSeconds = std::chrono::duration<double>(Clock::now() - rawStart).count();
    const qint64 statementsBefore = Connection::statementCount();
    PairedTiming::run(
        state, [&](double amount) { ModuleCall::run(module, taxpayer, amount); },
        [&](double amount) { raw.run(taxpayer, amount); });
    state.counters["first_call_ms"] = firstSeconds * 1e3;
    state.counters["raw_first_call_ms"] = rawFirstSeconds * 1e3;
    state.counters["statements"] = benchmark::Counter(static_cast<double>(
                                                          Connection::statementCount()
                                                          - statementsBefore),
                                                      benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GiftCall)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
