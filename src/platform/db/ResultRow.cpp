#include "platform/db/ResultRow.h"

#include "platform/db/FieldValue.h"

StoredCell ResultRow::cellOf(int column, FieldKind kind) const
{
    return StoredCell::of(FieldValue::normalized(kind, value(column)), m_convertedUtf8);
}

std::optional<qint64> ResultRow::integerAt(int column) const
{
    const QVariant read = value(column);
    if (read.metaType().id() != QMetaType::LongLong || read.isNull())
        return std::nullopt;
    return read.toLongLong();
}
