/*
 * Builds SQLite databases of a requested size for benchmarks and keeps each one for the rest of
 * the process. The first request for a size creates the schema, fills it through the raw SQLite
 * interface and writes an alias; later requests get the same object. Files and alias file share
 * one temporary folder, which is removed at exit.
 */
#include "BenchDatabase.h"

#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

void check(int rc, sqlite3 *db)
{
    // SQLITE_ROW counts as an error as well, which suits statements that return no rows.
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void run(sqlite3 *db, sqlite3_stmt *statement)
{
    // The result is checked before the reset, while the connection's message still belongs to this
    // step. A reset keeps the bindings, so each value is bound anew for the next row.
    check(sqlite3_step(statement), db);
    sqlite3_reset(statement);
}

} // namespace

const BenchDatabase &BenchDatabase::withLines(int lines)
{
    static std::map<int, std::unique_ptr<BenchDatabase>> cache;
    // The lookup inserts an empty entry for a new size. If the constructor throws, the entry stays
    // empty and the next request tries again.
    std::unique_ptr<BenchDatabase> &entry = cache[lines];
    if (!entry)
        entry.reset(new BenchDatabase(lines));
    return *entry;
}

// Needs at least 20 lines: 1000 give 50 taxpayers, but 19 give 0, and the count is used as a
// divisor below.
BenchDatabase::BenchDatabase(int lines)
    : m_alias(QStringLiteral("BENCH%1").arg(lines))
    , m_file(QDir(root().path()).filePath(QStringLiteral("bench%1.sqlite").arg(lines)))
    , m_taxpayers(lines / linesPerTaxpayer)
{
    // Must come before the alias is written, so that it lands in the benchmark's own alias file.
    qputenv("ZYL_ALIASES", QDir(root().path()).filePath(QStringLiteral("aliases.ini")).toUtf8());
    SchemaHelper::createDatabase(m_file);
    fill(lines);
    AliasFile::write(
        {m_alias, QStringLiteral("sqlite"), root().path(), QFileInfo(m_file).fileName(), 5000});
}

int BenchDatabase::taxpayerFor(long long call) const
{
    // 7919 is prime, so successive calls jump about yet reach each ID before repeating, unless the
    // count is a multiple of 7919. With 50 taxpayers, calls 0, 1 and 2 give IDs 1, 20 and 39.
    return 1 + static_cast<int>((call * 7919) % m_taxpayers);
}

void BenchDatabase::fill(int lines) const
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(m_file.toUtf8().constData(), &db), db);
    sqlite3_stmt *payer = nullptr;
    sqlite3_stmt *totals = nullptr;
    sqlite3_stmt *gift = nullptr;
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Belplichtige (ID, CORRESP_NAAM, P_NAAM, "
                             "FISCAAL_PARTNER) VALUES (?1, 'Naam ' || ?1, 'Partner', 'J')",
                             -1, &payer, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (?1, 60)", -1, &totals,
                             nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, "
                             "AANGEVER) VALUES (?1, ?2, 'Gift', ?3, '1')",
                             -1, &gift, nullptr),
          db);
    for (int id = 1; id <= m_taxpayers; ++id) {
        sqlite3_bind_int(payer, 1, id);
        run(db, payer);
        sqlite3_bind_int(totals, 1, id);
        run(db, totals);
    }
    // Lines of all taxpayers interleaved, so one taxpayer's lines are spread over the file.
    for (int n = 0; n < lines; ++n) {
        sqlite3_bind_int(gift, 1, 1 + n % m_taxpayers);
        // Every third line, from n = 0 on, falls in category 2 and the others in category 1.
        sqlite3_bind_text(gift, 2, n % 3 ? "1" : "2", 1, SQLITE_STATIC);
        // Amounts run from 10.00 to 34.00 in quarters, which a double holds exactly.
        sqlite3_bind_double(gift, 3, 10.0 + (n % 97) * 0.25);
        run(db, gift);
    }
    // The sums as a call leaves them, so no call writes a page that the other then finds
    // written: the engine and the raw call do the same work whichever runs first.
    check(sqlite3_exec(db,
                       "UPDATE Tot_Pga SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM Pga_Giften "
                       "WHERE CAT = '1' AND ID = Tot_Pga.ID), GIFTEN_PU = (SELECT SUM (BEDRAG) "
                       "FROM Pga_Giften WHERE CAT = '2' AND ID = Tot_Pga.ID)",
                       nullptr, nullptr, nullptr),
          db);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    // Statements are finalized first, because sqlite3_close refuses a connection that still has
    // some.
    sqlite3_finalize(payer);
    sqlite3_finalize(totals);
    sqlite3_finalize(gift);
    sqlite3_close(db);
}
