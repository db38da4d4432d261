#include "LibraryHost.h"
#include "TotalsInvariant.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

namespace {

// What a workstation does in one call: lines stored one at a time, a recalculation between
// them, and the close.
const QByteArray callScript = "append 1 10\npost\nappend 2 20\npost\nrecalc\n"
                              "append 1 30\npost\nclose\n";
const int scriptCommands = 8;

// The answers a workstation gave (each ends with a line "."), up to the kill.
int commandsAnswered(const QByteArray &output)
{
    return static_cast<int>(output.count(".\n"));
}

// Each round a workstation process works on the taxpayer and is killed at a random moment,
// somewhere between storing its first line and the end of its close; then the host makes its
// next call. Whatever the kill left, that call's return leaves totals that equal the lines.
TEST(Kill, AfterEveryKillTheNextCallLeavesTheTotalsEqualToTheLines)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded())
        << LibraryHost::instance().loadError().toStdString();
    TempDatabase &db = LibraryHost::instance().database();
    const int id = db.addTaxpayer("Smit", "", "N");
    db.addTotals(id);
    const unsigned seed = std::random_device{}();
    std::cout << "random seed " << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(0, 40);
    const std::int32_t rect[4] = {0, 0, 0, 0};
    const int rounds = 20;
    int killedMidCall = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
        QProcess workstation;
        workstation.start(QStringLiteral(WORKSTATION_PROGRAM), {});
        ASSERT_TRUE(workstation.waitForStarted()) << workstation.errorString().toStdString();
        workstation.write(QStringLiteral("open %1 1\n").arg(id).toUtf8());
        QByteArray output;
        while (commandsAnswered(output) < 1 && workstation.waitForReadyRead(10000))
            output += workstation.readAllStandardOutput();
        ASSERT_EQ(output, ".\n") << "the call did not open cleanly";
        workstation.write(callScript);
        const QDeadlineTimer killAt(killAfterMs(random));
        while (!killAt.hasExpired() && workstation.waitForReadyRead(killAt.remainingTime()))
            output += workstation.readAllStandardOutput();
        workstation.kill(); // SIGKILL
        ASSERT_TRUE(workstation.waitForFinished());
        if (commandsAnswered(output) < 1 + scriptCommands)
            ++killedMidCall;

        // A call that touches no line: to the share page and closed there.
        const auto toSharePage = [](QWidget &window) {
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        };
        EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect, toSharePage), 1);

        EXPECT_EQ(LibraryHost::instance().messages(), QStringList());
        if (TempDatabase::onSqlite()) {
            EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
        }
        EXPECT_TRUE(totalsMatchLines(db, id));
    }
    std::cout << killedMidCall << " of " << rounds
              << " workstations killed before their close ended" << std::endl;
    RecordProperty("killed_mid_call", killedMidCall);
}

} // namespace
