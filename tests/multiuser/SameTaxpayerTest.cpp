#include "ServerFixture.h"
#include "TotalsInvariant.h"
#include "WorkstationProcess.h"

#include <array>

namespace {

struct DriverCase
{
    const char *name;
    SqlDialect::Driver driver;
};

// Workstations, each a process of its own, on one taxpayer of one database: an SQLite file
// they all open, or a database on the PostgreSQL test server. The taxpayer has a totals row
// and no final totals row yet.
class SameTaxpayer : public ::testing::TestWithParam<DriverCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().driver == SqlDialect::Driver::Postgresql) {
            if (const std::optional<std::string> why = ServerFixture::whyNoServer())
                GTEST_SKIP() << *why;
        }
        TempDatabase::setDriver(GetParam().driver);
        // Long enough for every other close to have its turn first.
        db = std::make_unique<TempDatabase>(QStringLiteral("ZYL08"), 30000);
        taxpayer = db->addTaxpayer("Jansen", "", "N");
        db->addTotals(taxpayer);
    }

    QString open() const { return QStringLiteral("open %1 1").arg(taxpayer); }

    std::unique_ptr<TempDatabase> db;
    int taxpayer = 0;
};

// Eight closes at once: each waits for the one before it, none is refused, and the last
// one leaves one final total of all lines.
TEST_P(SameTaxpayer, EightClosesAtOnceLeaveOneRowWithTheTotalOfAllLines)
{
    std::array<WorkstationProcess, 8> desks;
    for (WorkstationProcess &desk : desks)
        EXPECT_EQ(desk.send(open()), QStringList());
    for (int d = 0; d < int(desks.size()); ++d) {
        for (int i = 1; i <= 5; ++i) {
            desks[d].queue(QStringLiteral("append %1 %2").arg(i % 2 + 1).arg(100 * d + i));
            desks[d].queue(QStringLiteral("post"));
        }
        desks[d].queue(QStringLiteral("close"));
    }
    for (WorkstationProcess &desk : desks)
        for (int answer = 0; answer < 11; ++answer)
            EXPECT_EQ(desk.answer(), QStringList());

    EXPECT_EQ(db->scalar("SELECT count(*) FROM Pga_Giften WHERE ID = ?", {taxpayer}), 40);
    EXPECT_TRUE(totalsMatchLines(*db, taxpayer));
}

// A opens, B opens, adds a line and closes, then A adds one and closes: A's close finds the
// final totals row that B's added and writes the total of both lines into it.
TEST_P(SameTaxpayer, ALaterCloseWritesOverTheRowAnEarlierOneAdded)
{
    WorkstationProcess first;
    WorkstationProcess second;
    EXPECT_EQ(first.send(open()), QStringList());
    EXPECT_EQ(second.send(open()), QStringList());
    for (const char *command : {"append 1 1532,5", "post", "close"})
        EXPECT_EQ(second.send(command), QStringList()) << command;
    EXPECT_TRUE(totalsMatchLines(*db, taxpayer));
    for (const char *command : {"append 2 5", "post", "close"})
        EXPECT_EQ(first.send(command), QStringList()) << command;

    EXPECT_EQ(db->rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {taxpayer}),
              QStringList{"1537.5"});
    EXPECT_TRUE(totalsMatchLines(*db, taxpayer));
}

INSTANTIATE_TEST_SUITE_P(Drivers, SameTaxpayer,
                         ::testing::Values(DriverCase{"Sqlite", SqlDialect::Driver::Sqlite},
                                           DriverCase{"Postgresql", SqlDialect::Driver::Postgresql}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
