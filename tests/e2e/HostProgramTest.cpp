/*
 * Runs the stand-alone host as a child process on a temporary database and checks, from its
 * standard output, the caption of the error box it reports.
 */
#include "TempDatabase.h"
#include "WindowSettingsFile.h"

#include <QProcess>
#include <gtest/gtest.h>

// The stand-alone host program, run as a user runs it, without a display.
TEST(HostProgramErrorBox, TheErrorBoxIsCaptionedWithTheHostsTitleNotItsFileName)
{
    TempDatabase db;
    const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
    const QString hive = db.dir() + "/HKCU.reg";
    // Width is stored as a string, which provokes the "Invalid data type" box this test looks for.
    ASSERT_TRUE(WindowSettingsFile::write(hive, {"\"Width\"=\"8\""}));

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZYL_HKCU", hive);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(GIFTEN_HOST),
               {"--taxpayer", QString::number(id), "--screenshot", db.dir() + "/window.png"});
    // Exit code and output are complete only once the process has ended; a program that cannot
    // start fails here too.
    ASSERT_TRUE(host.waitForFinished(60000)) << host.errorString().toStdString();

    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_TRUE(out.contains("[Aangifte] Invalid data type for 'Width'\n")) << out.toStdString();
}
