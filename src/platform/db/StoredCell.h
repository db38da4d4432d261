#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

// A stored field's value as a field of its kind holds it (see FieldValue::normalized), a text
// as its UTF-8 bytes: where the driver has them, rows are kept without a QString being made.
struct StoredCell
{
    enum class Type { Null, Integer, Real, Text };

    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;

    static StoredCell ofInteger(qint64 value) { return {Type::Integer, value, 0, {}, {}}; }
    static StoredCell ofReal(double value) { return {Type::Real, 0, value, {}, {}}; }
    // The bytes stay the driver's: they are valid while its row is.
    static StoredCell ofText(QByteArrayView utf8) { return {Type::Text, 0, 0, utf8, {}}; }
    // Of a value as FieldValue::normalized returns it.
    static StoredCell of(const QVariant &normalized);

    QByteArrayView text() const { return ownUtf8.isNull() ? utf8 : QByteArrayView(ownUtf8); }
    QVariant toVariant() const;

    // A text's bytes: the driver's, or those of the cell itself.
    QByteArrayView utf8;
    QByteArray ownUtf8;
};
