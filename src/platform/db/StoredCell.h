#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

// A stored field's value as a field of its kind holds it (see FieldValue::normalized), a text
// as its UTF-8 bytes: where the driver has them, rows are kept without a QString being made.
// Plain data, so a cell a row reads costs no construction.
struct StoredCell
{
    enum class Type { Null, Integer, Real, Text };

    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    // A text's bytes; they stay their owner's, valid while the row or the buffer is.
    QByteArrayView utf8;

    static StoredCell ofInteger(qint64 value) { return {Type::Integer, value, 0, {}}; }
    static StoredCell ofReal(double value) { return {Type::Real, 0, value, {}}; }
    static StoredCell ofText(QByteArrayView utf8) { return {Type::Text, 0, 0, utf8}; }
    // Of a value as FieldValue::normalized returns it; a text's bytes are kept in `utf8`.
    static StoredCell of(const QVariant &normalized, QByteArray &utf8);

    QVariant toVariant() const;
};
