/*
 * Turns a data set state into its enumerator's name and lets GoogleTest print that name in failure
 * messages, as it finds PrintTo through the state's own namespace.
 */
#pragma once

#include "platform/db/DataSetState.h"

#include <QString>
#include <ostream>

// A table's state by name, as tests write it down and GoogleTest shows it.
inline QString stateName(DataSetState state)
{
    switch (state) {
    case DataSetState::Inactive:
        return QStringLiteral("Inactive");
    case DataSetState::Browse:
        return QStringLiteral("Browse");
    case DataSetState::Edit:
        return QStringLiteral("Edit");
    case DataSetState::Insert:
        return QStringLiteral("Insert");
    case DataSetState::SetKey:
        return QStringLiteral("SetKey");
    case DataSetState::CalcFields:
        return QStringLiteral("CalcFields");
    }
    // Reached only by a value that matches no case above: a cast 42 gives "DataSetState(42)".
    return QStringLiteral("DataSetState(%1)").arg(static_cast<int>(state));
}

inline void PrintTo(DataSetState state, std::ostream *os)
{
    *os << stateName(state).toStdString();
}
