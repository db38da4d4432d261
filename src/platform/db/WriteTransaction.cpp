#include "platform/db/WriteTransaction.h"

#include <QSqlQuery>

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
    m_connection.commit();
    m_open = false;
}
