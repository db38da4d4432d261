#include "TempDatabase.h"

#include <QApplication>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// ctest counts a test that ends with this code as skipped.
constexpr int skippedExitCode = 77;

// The reason the run's database server cannot be used, or empty when it can.
std::string missingServer()
{
    if (TempDatabase::onSqlite())
        return {};
    if (!QSqlDatabase::isDriverAvailable(TempDatabase::dialect().qtDriver()))
        return "Qt's PostgreSQL driver is not installed: the PostgreSQL tests are skipped";
    if (TempDatabase::testServer().host.isEmpty())
        return "no PostgreSQL test server ($ZYL_TEST_PG unset, see scripts/with-postgres.sh): "
               "the PostgreSQL tests are skipped";
    return {};
}

} // namespace

// Options beyond GoogleTest's: --driver=postgresql runs the database tests on the server of
// $ZYL_TEST_PG instead of SQLite files.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--driver=postgresql") == 0)
            TempDatabase::setDriver(SqlDialect::Driver::Postgresql);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string missing = missingServer();
    if (!missing.empty() && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return skippedExitCode;
    }
    return RUN_ALL_TESTS();
}
