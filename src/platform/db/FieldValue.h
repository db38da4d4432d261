#pragma once

#include "platform/db/FieldDef.h"

#include <QVariant>

// What a field of each kind holds: a null as the invalid value, integers as qlonglong, money
// as double, text as QString, whatever type the value came in.
class FieldValue
{
public:
    static QVariant normalized(FieldKind kind, const QVariant &value);
};
