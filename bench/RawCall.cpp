/*
 * Measures the bare SQLite cost of one call. The constructor opens the connection and prepares six
 * statements, which run then reuses: it looks up the taxpayer, adds up the gift lines and stores
 * two totals, each through step in its own transaction. Since the statements are shared between
 * calls, each one is reset after use before it is bound again.
 */
#include "RawCall.h"

#include "platform/db/Money.h"

#include <sqlite3.h>
#include <stdexcept>

RawCall::RawCall(const QString &file)
{
    if (sqlite3_open(file.toUtf8().constData(), &m_db) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    // Lets BEGIN IMMEDIATE wait up to five seconds for another writer before it fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    m_payer = prepare("SELECT rowid, ID, CORRESP_NAAM, P_NAAM, FISCAAL_PARTNER "
                      "FROM Belplichtige WHERE ID = ?1");
    m_gifts = prepare("SELECT rowid, NR, ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften "
                      "WHERE ID = ?1 ORDER BY ID, NR");
    m_begin = prepare("BEGIN IMMEDIATE");
    m_commit = prepare("COMMIT");
    // ?1 is bound once and serves both places. SUM over no rows gives NULL, so a taxpayer without
    // lines in this category gets NULL, not 0.
    m_normal = prepare("UPDATE Tot_Pga SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM Pga_Giften "
                       "WHERE CAT = '1' AND ID = ?1) WHERE ID = ?1");
    m_periodic = prepare("UPDATE Tot_Pga SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM Pga_Giften "
                         "WHERE CAT = '2' AND ID = ?1) WHERE ID = ?1");
}

RawCall::~RawCall()
{
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // still open.
    for (sqlite3_stmt *s : {m_payer, m_gifts, m_begin, m_commit, m_normal, m_periodic})
        sqlite3_finalize(s);
    sqlite3_close(m_db);
}

sqlite3_stmt *RawCall::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return statement;
}

void RawCall::step(sqlite3_stmt *statement, int taxpayerId)
{
    // 0 means the statement takes no parameter, as with BEGIN and COMMIT. It cannot stand for a
    // taxpayer, since bindings survive a reset and the previous id would be used again.
    if (taxpayerId)
        sqlite3_bind_int(statement, 1, taxpayerId);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

long long RawCall::run(int taxpayerId)
{
    sqlite3_bind_int(m_payer, 1, taxpayerId);
    // Column 2 is CORRESP_NAAM, so a taxpayer whose name is NULL also counts as not found.
    const bool found = sqlite3_step(m_payer) == SQLITE_ROW
                       && sqlite3_column_text(m_payer, 2) != nullptr;
    // Only the first row is fetched, so the statement stays active and holds its read open until
    // this reset.
    sqlite3_reset(m_payer);
    if (!found)
        throw std::runtime_error("taxpayer not found");
    long long sum = 0;
    sqlite3_bind_int(m_gifts, 1, taxpayerId);
    while (sqlite3_step(m_gifts) == SQLITE_ROW) {
        // Touches all seven columns, although only BEDRAG (column 5) is used below.
        for (int col = 0; col < 7; ++col)
            sqlite3_column_value(m_gifts, col);
        sum += Money::fromDouble(sqlite3_column_double(m_gifts, 5)).units();
    }
    sqlite3_reset(m_gifts);
    for (sqlite3_stmt *update : {m_normal, m_periodic}) {
        step(m_begin, 0);
        step(update, taxpayerId);
        step(m_commit, 0);
    }
    return sum;
}
