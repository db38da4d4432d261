#pragma once

#include <QString>
#include <QTextStream>

// What the host reads back from its tables: per taxpayer the category sums, the share and
// the gifts deduction of the return.
class HostReport
{
public:
    static void print(const QString &databaseFile, QTextStream &out);
};
