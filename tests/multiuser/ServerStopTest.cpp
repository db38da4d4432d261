#include "CaseName.h"
#include "ServerFixture.h"
#include "Workstation.h"

namespace {

struct StopCase
{
    const char *name;
    QString typing;     // the workstation's command before the server stops
    QString shown;      // its line afterwards, while the server is away
    QStringList stored; // the taxpayer's lines once the store went through
    QString sums;       // NORM_GIFTEN|GIFTEN_PU after the call closed
};

// A call is open on two gift lines and a line is typed; then the server stops.
class ServerStopped
    : public ServerFixture
    , public ::testing::WithParamInterface<StopCase>
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (IsSkipped())
            return;
        id = db->addTaxpayer("Jansen", "", "N");
        db->addGift(id, "1", 100.0);
        db->addGift(id, "2", 40.0);
        db->addTotals(id);
        ASSERT_EQ(workstation.run(QStringLiteral("open %1 1").arg(id)), QStringList());
        ASSERT_EQ(workstation.run(GetParam().typing), QStringList());
        before = rowsOf(id);
    }
    void TearDown() override
    {
        if (stopped)
            controlServer("start");
        ServerFixture::TearDown();
    }

    void stop()
    {
        controlServer("stop");
        stopped = true;
    }
    void start()
    {
        controlServer("start");
        stopped = false;
        db->reconnect();
    }

    int id = 0;
    Workstation workstation;
    QStringList before;
    bool stopped = false;
};

TEST_P(ServerStopped, TheNextStoreFailsClearlyWritesNothingAndWorksOnceTheServerIsBack)
{
    stop();
    // The first store finds the connection ended, the second finds no server.
    const QStringList tries[] = {workstation.run("post"), workstation.run("post")};
    const QStringList shownMeanwhile = workstation.run("show");
    start();

    const char *const failures[] = {"Fout: Verbinding met de database van alias ZYL08 verbroken\n",
                                    "Fout: Database van alias ZYL08 niet te openen\n"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(tries[i].size(), 1) << tries[i].join('\n').toStdString();
        EXPECT_TRUE(tries[i].first().startsWith(failures[i])) << tries[i].first().toStdString();
    }
    EXPECT_EQ(shownMeanwhile, QStringList{GetParam().shown});
    EXPECT_EQ(rowsOf(id), before);

    EXPECT_EQ(workstation.run("post"), QStringList());
    EXPECT_EQ(lines(id), GetParam().stored);
    EXPECT_EQ(workstation.run("close"), QStringList());
    EXPECT_EQ(db->rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {id}),
              QStringList{GetParam().sums});
}

const StopCase stopCases[] = {
    {"AChangedLine", "type 0 BEDRAG 250", "Edit|1|250", {"1|250", "2|40"}, "250|40"},
    {"ANewLine", "append 2 75", "Insert|2|75", {"1|100", "2|40", "2|75"}, "100|115"},
};

INSTANTIATE_TEST_SUITE_P(Call, ServerStopped, ::testing::ValuesIn(stopCases), caseName<StopCase>);

} // namespace
