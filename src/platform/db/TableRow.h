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

// Lets a growing row vector be reallocated in place rather than moved row by row into a
// second block, which for a million rows held both blocks at once.
Q_DECLARE_TYPEINFO(TableRow, Q_RELOCATABLE_TYPE);
