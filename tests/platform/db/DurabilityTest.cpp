/*
 * Starts a separate program that stores gift lines and prints their numbers, kills it, and checks
 * that each number it printed is in the database. The five rounds share one database and one
 * taxpayer, so a later round's writer starts from what the previous kill left behind.
 */
#include "TempDatabase.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

namespace {

// The NRs the writer printed on whole lines: the lines whose post had returned.
QList<int> reportedNumbers(const QByteArray &output)
{
    QList<int> numbers;
    // Drops a number the kill cut short: of "41\n42\n4" only 41 and 42 count. Without a line end
    // the index is -1, and the list stays empty.
    const qsizetype end = output.lastIndexOf('\n');
    for (const QByteArray &line : output.left(end + 1).split('\n'))
        if (!line.isEmpty())
            numbers.append(line.toInt());
    return numbers;
}

// Each round kills the writer at a random moment after its first acknowledged post; the seed
// is printed so that a failing round can be run again.
TEST(Durability, EveryReturnedPostSurvivesAKill)
{
    TempDatabase db;
    const int id = db.addTaxpayer("A", "", "N");
    const unsigned seed = std::random_device{}();
    std::cout << "random seed " << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(0, 250);
    int reportedInAll = 0;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
        QProcess writer;
        writer.start(QStringLiteral(DURABILITY_WRITER), {QString::number(id)});
        ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
        QByteArray output;
        // Waits for a first whole line, so that the kill cannot fall before a post was reported.
        // The loop also ends when 10 seconds pass without output or the writer stops.
        while (!output.contains('\n') && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();
        ASSERT_TRUE(output.contains('\n')) << "no post was acknowledged before the kill";
        QThread::msleep(killAfterMs(random));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished());
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";
        const QByteArray errors = writer.readAllStandardError();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        // What was still in the pipe is joined to the earlier output before it is split, as one
        // number may be spread over both.
        const QList<int> reported = reportedNumbers(output + writer.readAllStandardOutput());
        ASSERT_FALSE(reported.isEmpty());
        reportedInAll += static_cast<int>(reported.size());

        if (TempDatabase::onSqlite()) {
            EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
        }
        // Checks one direction only: a line that is stored but was not printed is no error, since
        // the kill can fall between the post and the print.
        for (int nr : reported)
            EXPECT_EQ(db.scalar("SELECT count(*) FROM Pga_Giften WHERE NR = ? AND ID = ? "
                                "AND OMSCHRIJVING IS NOT NULL",
                                {nr, id})
                          .toInt(),
                      1)
                << "line " << nr << " was reported stored";
    }
    RecordProperty("lines_reported", reportedInAll);
}

} // namespace
