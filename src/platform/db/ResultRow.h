#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/StoredCell.h"

#include <QVariant>
#include <functional>
#include <optional>

// One row of a statement's result while it is being read, column by column, so a reader
// keeps the values where it wants them without a list of them per row.
class ResultRow
{
public:
    virtual int columnCount() const = 0;
    // The column's value as Qt's driver reads it.
    virtual QVariant value(int column) const = 0;
    // The column's value when Qt's driver reads it as a qlonglong, without the QVariant;
    // nullopt for any other value.
    virtual std::optional<qint64> integerAt(int column) const;
    // The column's value as a field of the kind holds it (FieldValue::normalized). A text's
    // bytes are valid until the next call or the next row.
    virtual StoredCell cellOf(int column, FieldKind kind) const;
    QVariant valueOf(int column, FieldKind kind) const { return cellOf(column, kind).toVariant(); }

protected:
    ~ResultRow() = default;

private:
    // The bytes of the last text converted from the driver's value.
    mutable QByteArray m_convertedUtf8;
};

using ResultRowReader = std::function<void(const ResultRow &row)>;
