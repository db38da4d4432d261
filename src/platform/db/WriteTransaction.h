#pragma once

#include "platform/db/Connection.h"

// One write as its own transaction: begun at once for writing, rolled back unless committed.
// Inside an open Transaction of the connection it joins it instead (in a savepoint where a
// failed statement does not undo itself), so a write that fails undoes only itself and
// nothing reaches the disk before the Transaction commits.
class WriteTransaction
{
public:
    explicit WriteTransaction(const Connection &connection);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    const Connection &m_connection;
    const bool m_joined;
    bool m_open = true;
};
