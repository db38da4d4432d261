#include "platform/Dialogs.h"
#include "ScriptedDialogs.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

// Without a service no box can be shown: an error the guard or the call's edge takes, never a
// message that silently goes nowhere.
TEST(Dialogs, ShowingABoxWithNoServiceInstalledIsAnError)
{
    {
        ScriptedDialogs dialogs;
        Dialogs::error(QStringLiteral("Eerst"));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Eerst")});
    }
    EXPECT_THROW(Dialogs::error(QStringLiteral("Daarna")), Exception);
    EXPECT_THROW(Dialogs::confirm(QStringLiteral("Daarna?")), Exception);
}

} // namespace
