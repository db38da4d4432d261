#pragma once

#include "platform/db/FieldDef.h"

#include <QVariant>
#include <functional>

// One row of a statement's result while it is being read, column by column, so a reader
// keeps the values where it wants them without a list of them per row.
class ResultRow
{
public:
    virtual int columnCount() const = 0;
    // The column's value as Qt's driver reads it.
    virtual QVariant value(int column) const = 0;
    // The column's value as a field of the kind holds it (FieldValue::normalized).
    virtual QVariant valueOf(int column, FieldKind kind) const;

protected:
    ~ResultRow() = default;
};

using ResultRowReader = std::function<void(const ResultRow &row)>;
