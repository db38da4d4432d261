#pragma once

#include "platform/db/Connection.h"

// Several writes of one connection as one transaction, begun with the write lock as every
// write is: the tables' and queries' writes join it while it is open, each undone alone when
// it fails, and none of them reaches the disk unless it commits. Rolled back unless committed.
// One at a time per connection.
class Transaction
{
public:
    // Throws EngineError when the lock cannot be had or a Transaction is open already.
    explicit Transaction(Connection connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Holds every other transaction that locks the same key until this one ends.
    void lockKey(qint64 key);
    void commit();

private:
    void end();

    Connection m_connection;
    bool m_open = true;
};
