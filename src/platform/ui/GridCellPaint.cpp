/*
 * Finds a field by name and reads it in the painted row.
 */
#include "platform/ui/GridCellPaint.h"

#include "platform/db/Table.h"

QVariant GridCellPaint::value(const QString &fieldName) const
{
    const Field *f = table.findField(fieldName);
    return f ? table.valueAt(row, f->index()) : QVariant();
}
