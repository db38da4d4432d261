#include "platform/db/StoredCell.h"

#include <QString>

StoredCell StoredCell::of(const QVariant &normalized)
{
    switch (normalized.metaType().id()) {
    case QMetaType::LongLong:
        return ofInteger(normalized.toLongLong());
    case QMetaType::Double:
        return ofReal(normalized.toDouble());
    case QMetaType::QString: {
        StoredCell cell{Type::Text, 0, 0, {}, normalized.toString().toUtf8()};
        // An empty text is no null: its bytes are there, none of them.
        if (cell.ownUtf8.isNull())
            cell.ownUtf8 = QByteArray("");
        return cell;
    }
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
    case Type::Text: {
        const QByteArrayView bytes = text();
        // Never from a null pointer: an empty text reads as an empty, not a null, string.
        return QString::fromUtf8(bytes.isNull() ? "" : bytes.data(), bytes.size());
    }
    case Type::Null:
        break;
    }
    return {};
}
