/*
 * Starts the helper program as a child process on a fresh database, once for each way of ending
 * its application object. A crash, a nonzero exit code or any text on its error stream fails the
 * test.
 */
#include "CaseName.h"
#include "TempDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ExitCase
{
    const char *name;
    const char *application; // the program's argument
};

class ExitWithOpenConnection : public testing::TestWithParam<ExitCase>
{
};

TEST_P(ExitWithOpenConnection, EndsCleanly)
{
    TempDatabase db;
    const int id = db.addTaxpayer("A", "", "N");
    // Without a gift line the program would return 1 before it reaches the ending that is tested.
    db.addGift(id, "1", 25.0);
    QProcess program;
    program.start(QStringLiteral(EXIT_WITH_OPEN_CONNECTION),
                  {QString::number(id), GetParam().application});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(ApplicationObject, ExitWithOpenConnection,
                         testing::Values(ExitCase{"LivesToTheEnd", "app-lives"},
                                         ExitCase{"EndedFirst", "app-ended"}),
                         caseName<ExitCase>);

} // namespace
