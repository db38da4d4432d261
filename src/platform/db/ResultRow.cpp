#include "platform/db/ResultRow.h"

#include "platform/db/FieldValue.h"

QVariant ResultRow::valueOf(int column, FieldKind kind) const
{
    return FieldValue::normalized(kind, value(column));
}
