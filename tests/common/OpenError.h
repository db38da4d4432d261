#pragma once

#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <QString>

// Opens the table and returns the engine's error text, or "(no error)" when it opened.
inline QString openError(Table &table)
{
    try {
        table.open();
    } catch (const EngineError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}
