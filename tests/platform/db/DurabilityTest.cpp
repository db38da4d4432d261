#include "TempDatabase.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

namespace {

// The NRs the writer printed on whole lines: the lines whose post had returned.
QList<int> reportedNumbers(const QByteArray &output)
{
    QList<int> numbers;
    const qsizetype end = output.lastIndexOf('\n');
    for (const QByteArray &line : output.left(end + 1).split('\n'))
        if (!line.isEmpty())
            numbers.append(line.toInt());
    return numbers;
}

TEST(Durability, EveryReturnedPostSurvivesAKill)
{
    TempDatabase db;
    const int id = db.addTaxpayer("A", "", "N");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfterMs(50, 300);
    int reportedInAll = 0;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(DURABILITY_WRITER), {QString::number(id)});
        ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
        QThread::msleep(killAfterMs(random));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished());
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";
        const QByteArray errors = writer.readAllStandardError();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QList<int> reported = reportedNumbers(writer.readAllStandardOutput());
        reportedInAll += static_cast<int>(reported.size());

        if (TempDatabase::onSqlite()) {
            EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
        }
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
