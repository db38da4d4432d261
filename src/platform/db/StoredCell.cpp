#include "platform/db/StoredCell.h"

#include <QString>

StoredCell StoredCell::of(const QVariant &normalized, QByteArray &utf8)
{
    switch (normalized.metaType().id()) {
    case QMetaType::LongLong:
        return ofInteger(normalized.toLongLong());
    case QMetaType::Double:
        return ofReal(normalized.toDouble());
    case QMetaType::QString:
        utf8 = normalized.toString().toUtf8();
        // An empty text is no null: its bytes are there, none of them.
        return ofText(utf8.isNull() ? QByteArrayView("", 0) : QByteArrayView(utf8));
    default:
        return {};
    }
}

QVariant StoredCell::toVariant() const
{
    switch (type) {
    case Type::Integer:
        return QVariant(integer);
    case Type::Real:
        return real;
    case Type::Text:
        // Never from a null pointer: an empty text reads as an empty, not a null, string.
        return QString::fromUtf8(utf8.isNull() ? "" : utf8.data(), utf8.size());
    case Type::Null:
        break;
    }
    return {};
}
