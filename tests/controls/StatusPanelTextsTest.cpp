/*
 * Checks the fixed Dutch texts for a data set state and for a person's role, one table row per
 * case. Each table feeds a parameterised test that calls StatusPanelTexts directly, without a
 * widget or database.
 */
#include "controls/StatusPanelTexts.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct StateCase
{
    DataSetState state;
    // An empty optional means that there is no text for the state, which differs from an empty
    // text.
    std::optional<QString> text;
};

class StateTextTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(StateTextTest, StateHasItsDutchText)
{
    EXPECT_EQ(StatusPanelTexts::stateText(GetParam().state), GetParam().text);
}

// SetKey shares its text with Inactive. The cast of 99 checks that a value without a text gives
// nullopt and not a text of another state.
INSTANTIATE_TEST_SUITE_P(
    States, StateTextTest,
    ::testing::Values(StateCase{DataSetState::Inactive, QStringLiteral("Niet Actief")},
                      StateCase{DataSetState::Browse, QStringLiteral("Bladeren")},
                      StateCase{DataSetState::Edit, QStringLiteral("Wijzigen")},
                      StateCase{DataSetState::Insert, QStringLiteral("Invoegen")},
                      StateCase{DataSetState::SetKey, QStringLiteral("Niet Actief")},
                      StateCase{DataSetState::CalcFields, QStringLiteral("Calc")},
                      StateCase{static_cast<DataSetState>(99), std::nullopt}));

struct PersonCase
{
    AangeverRole role;
    QString name;
    QString roleText;
};

class PersonTextTest : public ::testing::TestWithParam<PersonCase>
{
};

TEST_P(PersonTextTest, RoleChoosesTheNameAndTheRoleText)
{
    // The two names differ, so taking the wrong one for a role fails the test.
    const QString correspNaam = QStringLiteral("J. Jansen");
    const QString pNaam = QStringLiteral("M. Jansen-de Vries");
    EXPECT_EQ(StatusPanelTexts::nameText(GetParam().role, correspNaam, pNaam), GetParam().name);
    EXPECT_EQ(StatusPanelTexts::roleText(GetParam().role), GetParam().roleText);
}

// Role 1 takes the first name and role 2 the second; 0, 5 and -1 give empty texts without the
// leading space.
INSTANTIATE_TEST_SUITE_P(
    Roles, PersonTextTest,
    ::testing::Values(PersonCase{1, QStringLiteral(" J. Jansen"), QStringLiteral(" Bel.plichtige")},
                      PersonCase{2, QStringLiteral(" M. Jansen-de Vries"),
                                 QStringLiteral(" Partner")},
                      PersonCase{0, QString(), QString()}, PersonCase{5, QString(), QString()},
                      PersonCase{-1, QString(), QString()}));

TEST(PersonText, EmptyNameStillGetsItsLeadingSpace)
{
    // The result is one space, not an empty text, and "P" must not step in for the missing name.
    EXPECT_EQ(StatusPanelTexts::nameText(1, QString(), QStringLiteral("P")), " ");
}

} // namespace
