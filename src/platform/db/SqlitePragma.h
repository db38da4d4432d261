#pragma once

struct sqlite3;
struct sqlite3_stmt;

// A pragma that returns one number, its statement prepared on first use and kept. Not
// counted among the engine's statements.
class SqlitePragma
{
public:
    SqlitePragma(sqlite3 *db, const char *pragma);
    ~SqlitePragma();
    SqlitePragma(const SqlitePragma &) = delete;
    SqlitePragma &operator=(const SqlitePragma &) = delete;

    // Throws EngineError with SQLite's text.
    long long value();

private:
    sqlite3 *m_db;
    const char *m_pragma;
    sqlite3_stmt *m_statement = nullptr;
};
