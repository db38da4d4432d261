#pragma once

#include "data/HostCallContext.h"
#include "platform/db/DataSetState.h"

#include <QString>
#include <optional>

// What the status bars' panels say: the state of a table in panel 0, the declarant's name
// and role in panels 1 and 2.
class StatusPanelTexts
{
public:
    // The Dutch name of a table state; none for a state without one, whose panel keeps its
    // text.
    static std::optional<QString> stateText(DataSetState state);
    // " " and the taxpayer's name for role 1, " " and the partner's name for role 2, else
    // nothing.
    static QString nameText(AangeverRole role, const QString &correspNaam, const QString &pNaam);
    static QString roleText(AangeverRole role);
};
