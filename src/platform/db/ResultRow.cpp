/*
 * Turns a row's columns into typed cells through value(), for rows that do not override these
 * methods.
 */
#include "platform/db/ResultRow.h"

#include "platform/db/FieldValue.h"

void ResultRow::cellsOf(int first, std::span<const FieldKind> kinds, StoredCell *cells) const
{
    for (size_t i = 0; i < kinds.size(); ++i)
        cells[i] = converted(first + static_cast<int>(i), kinds[i], i);
}

StoredCell ResultRow::cellOf(int column, FieldKind kind) const
{
    StoredCell cell;
    // A single cell takes slot 0, so the next call reuses its text buffer.
    cellsOf(column, {&kind, 1}, &cell);
    return cell;
}

StoredCell ResultRow::converted(int column, FieldKind kind, size_t slot) const
{
    // Growing the vector moves the byte arrays but not their bytes, so texts of lower slots stay
    // valid.
    if (slot >= m_convertedUtf8.size())
        m_convertedUtf8.resize(slot + 1);
    return StoredCell::of(FieldValue::normalized(kind, value(column)), m_convertedUtf8[slot]);
}

std::optional<qint64> ResultRow::integerAt(int column) const
{
    const QVariant read = value(column);
    // A null QVariant can still carry the LongLong type, so both are checked.
    if (read.metaType().id() != QMetaType::LongLong || read.isNull())
        return std::nullopt;
    return read.toLongLong();
}
