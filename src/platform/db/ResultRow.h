#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/StoredCell.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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
    // The columns from `first` on, one for each kind, into `cells`: each as a field of its
    // kind holds it (FieldValue::normalized). The texts' bytes are valid until the next call
    // or the next row.
    virtual void cellsOf(int first, std::span<const FieldKind> kinds, StoredCell *cells) const;
    StoredCell cellOf(int column, FieldKind kind) const;
    QVariant valueOf(int column, FieldKind kind) const { return cellOf(column, kind).toVariant(); }

protected:
    ~ResultRow() = default;
    // The column's value converted from value(); a text's bytes are kept for the call's
    // `slot`th cell.
    StoredCell converted(int column, FieldKind kind, size_t slot) const;

private:
    // The bytes of the texts converted in the last call, by cell.
    mutable std::vector<QByteArray> m_convertedUtf8;
};

using ResultRowReader = std::function<void(const ResultRow &row)>;
