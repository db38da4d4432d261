#include "platform/db/SqlitePragma.h"

#include "platform/db/EngineCause.h"
#include "platform/db/EngineError.h"

#include <sqlite3.h>

SqlitePragma::SqlitePragma(sqlite3 *db, const char *pragma)
    : m_db(db)
    , m_pragma(pragma)
{
}

SqlitePragma::~SqlitePragma()
{
    sqlite3_finalize(m_statement);
}

long long SqlitePragma::value()
{
    const auto failed = [this](int rc) {
        return EngineError(EngineCause::sqlite(rc, QString::fromUtf8(sqlite3_errmsg(m_db))));
    };
    if (!m_statement) {
        const int rc = sqlite3_prepare_v3(m_db, m_pragma, -1, SQLITE_PREPARE_PERSISTENT,
                                          &m_statement, nullptr);
        if (rc != SQLITE_OK)
            throw failed(rc);
    }
    const int rc = sqlite3_step(m_statement);
    const long long value = rc == SQLITE_ROW ? sqlite3_column_int64(m_statement, 0) : -1;
    // Reset on failure too, so the next call starts anew; the column is read first because the
    // reset ends the row.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_ROW)
        throw failed(rc);
    return value;
}
