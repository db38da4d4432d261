/*
 * Maps table states and declarant roles to fixed Dutch panel texts, keeping nothing between calls.
 */
#include "controls/StatusPanelTexts.h"

std::optional<QString> StatusPanelTexts::stateText(DataSetState state)
{
    // There is no default: a state not listed leaves the switch and gives nullopt, which differs
    // from an empty text.
    switch (state) {
    case DataSetState::Inactive:
    case DataSetState::SetKey:
        return QStringLiteral("Niet Actief");
    case DataSetState::Browse:
        return QStringLiteral("Bladeren");
    case DataSetState::Edit:
        return QStringLiteral("Wijzigen");
    case DataSetState::Insert:
        return QStringLiteral("Invoegen");
    case DataSetState::CalcFields:
        return QStringLiteral("Calc");
    }
    return std::nullopt;
}

QString StatusPanelTexts::nameText(AangeverRole role, const QString &correspNaam,
                                   const QString &pNaam)
{
    switch (role) {
    case 1:
        return QLatin1Char(' ') + correspNaam;
    case 2:
        return QLatin1Char(' ') + pNaam;
    default:
        return QString();
    }
}

QString StatusPanelTexts::roleText(AangeverRole role)
{
    // The same role numbers as in nameText, so panels 1 and 2 are filled or empty together.
    switch (role) {
    case 1:
        return QStringLiteral(" Bel.plichtige");
    case 2:
        return QStringLiteral(" Partner");
    default:
        return QString();
    }
}
