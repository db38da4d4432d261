#pragma once

#include <QString>

// The name a system table is stored under: the system's name without its ".db" extension,
// in any case ("B_Totalen.DB" is B_Totalen).
class TableName
{
public:
    static QString stored(const QString &systemName);
};
