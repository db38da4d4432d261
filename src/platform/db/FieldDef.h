#pragma once

#include <QString>

enum class FieldKind { AutoIncrement, Integer, Text, Money };

// A field as the module declares it: the engine reads and stores only declared fields.
struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int width = 0; // characters, for text
    bool calculated = false;
};
