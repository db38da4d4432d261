#include "platform/db/SqlitePragma.h"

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
    if (!m_statement
        && sqlite3_prepare_v3(m_db, m_pragma, -1, SQLITE_PREPARE_PERSISTENT, &m_statement,
                              nullptr)
               != SQLITE_OK)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    const bool read = sqlite3_step(m_statement) == SQLITE_ROW;
    const long long value = read ? sqlite3_column_int64(m_statement, 0) : -1;
    sqlite3_reset(m_statement);
    if (!read)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return value;
}
