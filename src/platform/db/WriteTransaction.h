#pragma once

#include "platform/db/Connection.h"

// One write as its own transaction: begun at once for writing, rolled back unless committed.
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
    bool m_open = true;
};
