/*
 * Brings a value to the one type its field's kind is held in, passing it through when it already
 * has that type; text that is no number becomes 0.
 */
#include "platform/db/FieldValue.h"

QVariant FieldValue::normalized(FieldKind kind, const QVariant &value)
{
    if (value.isNull())
        return {};
    const int type = value.metaType().id();
    switch (kind) {
    case FieldKind::AutoIncrement:
    case FieldKind::Integer:
        return type == QMetaType::LongLong ? value : QVariant(value.toLongLong());
    case FieldKind::Money:
        return type == QMetaType::Double ? value : QVariant(value.toDouble());
    case FieldKind::Text:
        return type == QMetaType::QString ? value : QVariant(value.toString());
    }
    return value;
}
