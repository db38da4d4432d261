/*
 * Chooses between savepoint and own transaction once, at construction, so that commit and
 * destructor end the same kind that was begun.
 */
#include "platform/db/WriteTransaction.h"

WriteTransaction::WriteTransaction(const Connection &connection)
    : m_connection(connection)
    , m_joined(connection.inTransaction())
{
    if (m_joined)
        m_connection.beginSavepoint();
    else
        m_connection.beginWrite();
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    if (m_joined)
        m_connection.rollbackToSavepoint();
    else
        m_connection.rollback();
}

void WriteTransaction::commit()
{
    if (m_joined)
        m_connection.releaseSavepoint();
    else
        m_connection.commit();
    // Not reached if the commit throws, so the destructor still rolls back.
    m_open = false;
}
