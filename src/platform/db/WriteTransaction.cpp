#include "platform/db/WriteTransaction.h"

WriteTransaction::WriteTransaction(const Connection &connection)
    : m_connection(connection)
{
    m_connection.beginWrite();
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        m_connection.database().exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    m_connection.exec(QStringLiteral("COMMIT"));
    m_open = false;
}
