#pragma once

#include <QVariant>
#include <QVector>

// A row of a table as read: the key that identifies the stored row, and a value per declared
// field (calculated ones included).
struct TableRow
{
    QVariant key;
    QVector<QVariant> values;
};
