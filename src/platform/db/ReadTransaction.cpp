/*
 * Holds a read open from construction until end() or destruction, ending it once and only when
 * beginRead() returned true.
 */
#include "platform/db/ReadTransaction.h"

ReadTransaction::ReadTransaction(Connection connection)
    : m_connection(std::move(connection))
    , m_open(m_connection.beginRead())
{
}

ReadTransaction::~ReadTransaction()
{
    end();
}

void ReadTransaction::end() noexcept
{
    if (!m_open)
        return;
    m_open = false;
    m_connection.endRead();
}
