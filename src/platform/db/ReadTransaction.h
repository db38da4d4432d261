#pragma once

#include "platform/db/Connection.h"

// Several reads of one connection from one state of the database, on SQLite with the data
// version read once for all of them. Nothing is written in it, and it is no Transaction:
// writes do not join it. Ended before anything waits on a person, as the snapshot it holds
// keeps SQLite from trimming its log; inside an open transaction it is that transaction.
class ReadTransaction
{
public:
    explicit ReadTransaction(Connection connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

    // The reads after it see what is committed by then.
    void end() noexcept;

private:
    Connection m_connection;
    bool m_open;
};
