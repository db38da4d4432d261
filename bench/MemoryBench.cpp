// The most memory one call takes for a taxpayer with 1 000 000 gift lines: the call alone
// (open the tables, write back, close), and adding one line before the close, beside the same
// lines read by SQLite's C interface into plain structs. Each case runs in a child process of
// its own, so what one case left behind does not count in the next. Run by hand:
//   build/bench/bench_memory
// Prints one line per case: its peak above the process's start, in MB. With a case's name
// (raw_read, call, add_line_and_close) it runs only that one, in the process itself, as a
// heap profiler wants it.

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Table.h"

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

QString benchDir()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("giften-bench-memory-v1"));
    QDir().mkpath(dir);
    return dir;
}

const QString fileName = QStringLiteral("one-taxpayer.sqlite");

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
}

// Taxpayer 1 with all the lines, made once and kept in the temp folder.
QString database()
{
    const QString file = QDir(benchDir()).filePath(fileName);
    if (QFile::exists(file))
        return file;
    const QString building = file + QStringLiteral(".building");
    QFile::remove(building);
    SchemaHelper::createDatabase(building);
    sqlite3 *db = nullptr;
    sqlite3_open(building.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    exec(db, "INSERT INTO Belplichtige (ID, CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER) "
             "VALUES (1, 'Jansen', 'Pietersen', 'J')");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
             "INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
             "SELECT 1, i % 2 + 1, 'Gift aan het goede doel', 10 + i % 20, '1' FROM n");
    exec(db, "INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (1, 12.5, '1')");
    exec(db, "INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) VALUES (1, 0, 0, 100)");
    exec(db, "INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (1, 0)");
    exec(db, "INSERT INTO P_Totalen (ID, PGA_GIFTEN) VALUES (1, 0)");
    exec(db, "COMMIT");
    sqlite3_close(db);
    QFile::rename(building, file);
    return file;
}

// A copy per run, so the lines added do not pile up.
void useCopy()
{
    const QString copy = QStringLiteral("run.sqlite");
    QDir dir(benchDir());
    QFile::remove(dir.filePath(copy));
    QFile::copy(database(), dir.filePath(copy));
    qputenv("ZYL_ALIASES", dir.filePath(QStringLiteral("aliases.ini")).toUtf8());
    AliasFile::write({QStringLiteral("ZYL08"), QStringLiteral("sqlite"), benchDir(), copy, 5000});
}

void call(bool addLine)
{
    TDataModule1 module;
    const qint32 rect[4] = {0, 0, 1024, 768};
    HostCallContext::record(1, 1, 0, rect);
    module.OpenGiftTables();
    Table &gifts = *module.Tbl_Pga_Giften;
    if (addLine) {
        gifts.append();
        gifts.fieldByName(QStringLiteral("CAT")).setValue(QStringLiteral("1"));
        gifts.fieldByName(QStringLiteral("OMSCHRIJVING")).setValue(QStringLiteral("Nog een gift"));
        gifts.fieldByName(QStringLiteral("BEDRAG")).setMoney(Money::fromDouble(25));
    }
    module.runAllOrNothing([&module] {
        module.PostPendingGiftEdits();
        module.WriteBackGiftTotals();
    });
    module.CloseGiftTables();
}

struct RawLine
{
    sqlite3_int64 rowid, nr, id;
    std::string cat, omschrijving, aangever;
    double bedrag;
};

std::string text(sqlite3_stmt *stmt, int column)
{
    const auto *value = sqlite3_column_text(stmt, column);
    return value ? reinterpret_cast<const char *>(value) : "";
}

void raw()
{
    sqlite3 *db = nullptr;
    sqlite3_open(database().toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid, NR, ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER "
                       "FROM Pga_Giften WHERE ID = 1 ORDER BY NR",
                       -1, &stmt, nullptr);
    std::vector<RawLine> read;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        read.push_back({sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                        sqlite3_column_int64(stmt, 2), text(stmt, 3), text(stmt, 4), text(stmt, 6),
                        sqlite3_column_double(stmt, 5)});
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

struct Case
{
    const char *name;
    std::function<void()> work;
};

void runCase(int argc, char **argv, const Case &c)
{
    QCoreApplication app(argc, argv);
    useCopy();
    const double peak = PeakMemory::of(c.work);
    std::printf("%-22s %8.1f MB\n", c.name, peak / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    database();
    const std::vector<Case> cases = {{"raw_read", raw},
                                     {"call", [] { call(false); }},
                                     {"add_line_and_close", [] { call(true); }}};
    for (const Case &c : cases) {
        if (argc > 1) {
            if (argv[1] == std::string(c.name))
                runCase(argc, argv, c);
            continue;
        }
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            runCase(argc, argv, c);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
