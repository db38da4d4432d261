/*
 * Keeps the connection flagged as in a transaction from begin to end, which is how
 * WriteTransaction knows to join.
 */
#include "platform/db/Transaction.h"

#include "platform/db/EngineError.h"

Transaction::Transaction(Connection connection)
    : m_connection(std::move(connection))
{
    if (m_connection.inTransaction())
        throw EngineError(QStringLiteral("Er loopt al een transactie op de database van alias %1")
                              .arg(m_connection.alias().name));
    m_connection.beginWrite();
    // Set after beginWrite, because a throwing constructor runs no destructor to clear it.
    m_connection.setInTransaction(true);
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    m_connection.rollback();
    end();
}

void Transaction::lockKey(qint64 key)
{
    m_connection.lockKey(key);
}

void Transaction::commit()
{
    // If this throws, m_open stays true and the destructor rolls back.
    m_connection.commit();
    end();
}

void Transaction::end()
{
    m_connection.setInTransaction(false);
    m_open = false;
}
