#pragma once

#include <QString>

class QSqlError;

// The server's own message of a failure, without its severity, position and context lines
// and without Qt's note.
class PostgresMessage
{
public:
    static QString of(const QSqlError &error);
};
