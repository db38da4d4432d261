#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The same reads and updates as EngineCall, straight on the sqlite3 C API with statements
// prepared once, on a connection set up as the engine's (WAL, synchronous=FULL, each update
// its own BEGIN IMMEDIATE .. COMMIT).
class RawCall
{
public:
    explicit RawCall(const QString &file);
    ~RawCall();
    RawCall(const RawCall &) = delete;
    RawCall &operator=(const RawCall &) = delete;

    // Returns the sum of the amounts read, in ten-thousandths.
    long long run(int taxpayerId);

private:
    sqlite3_stmt *prepare(const char *sql);
    void step(sqlite3_stmt *statement, int taxpayerId);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_payer;
    sqlite3_stmt *m_gifts;
    sqlite3_stmt *m_begin;
    sqlite3_stmt *m_commit;
    sqlite3_stmt *m_normal;
    sqlite3_stmt *m_periodic;
};
