#pragma once

#include <QtGlobal>

// What a table's rows are read under on SQLite: the connection, the database's data version
// (which another connection's commit changes) and the number of rows this connection changed
// in the stored table. Equal stamps mean reading the table again gives what was read.
struct ChangeStamp
{
    quint64 connection = 0;
    qint64 dataVersion = 0;
    qint64 tableChanges = 0;
    bool operator==(const ChangeStamp &) const = default;
};
