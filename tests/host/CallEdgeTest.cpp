/*
 * Checks what CallEdge::run makes of the ways a body can end. The parameterized cases throw an
 * EngineError, a standard exception and an int, and each expects a single error box; the plain
 * test expects no box at all. ScriptedDialogs stands in for the user and records the boxes, so it
 * has to exist before run is called.
 */
#include "host/CallEdge.h"
#include "CaseName.h"
#include "ScriptedDialogs.h"
#include "platform/db/EngineError.h"

#include <functional>
#include <stdexcept>

namespace {

struct EdgeCase
{
    std::string name;
    std::function<void()> body;
    QString shown;
};

class CallEdgeTest : public testing::TestWithParam<EdgeCase>
{
};

// Whatever the body throws is shown once in an error box, and the call returns normally.
TEST_P(CallEdgeTest, ReportsWhatTheBodyThrowsAndReturns)
{
    ScriptedDialogs dialogs;
    EXPECT_NO_THROW(CallEdge::run(GetParam().body));
    // Has to be an ASSERT, since first() below may not be called on an empty list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const RecordedMessage &box = dialogs.messages().first();
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.caption, QStringLiteral("Error"));
    EXPECT_EQ(box.text, GetParam().shown);
}

// An int carries no message, so that case expects a fixed text.
INSTANTIATE_TEST_SUITE_P(
    Thrown, CallEdgeTest,
    testing::Values(EdgeCase{"EngineError",
                             [] { throw EngineError(QStringLiteral("Tabel is vergrendeld")); },
                             QStringLiteral("Tabel is vergrendeld")},
                    EdgeCase{"StandardException", [] { throw std::runtime_error("kapot"); },
                             QStringLiteral("kapot")},
                    EdgeCase{"AnInt", [] { throw 42; }, QStringLiteral("Onbekende fout")}),
    caseName<EdgeCase>);

TEST(CallEdge, ABodyThatEndsNormallyShowsNothing)
{
    ScriptedDialogs dialogs;
    bool ran = false;
    CallEdge::run([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs.texts(), QStringList());
}

} // namespace
