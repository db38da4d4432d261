/*
 * Runs the built host program as a child process and checks its exit code, its printed text and
 * the files it leaves behind. Each row of hostCases supplies the steps, and the single test body
 * calls them in a fixed order: prepare, the run, said, check. They share one HostRun, so a path or
 * argument that prepare changes is what the host gets and what the later steps look at. Expected
 * texts are functions because many contain paths that exist only once the run's folder has been
 * made.
 */
#include "CaseName.h"
#include "FileDamage.h"
#include "SmallFilesystem.h"
#include "platform/QtDutchTranslation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The host loads Qt's Dutch texts where they are installed: its system messages with them.
QString hostsSystemMessage(int errorCode)
{
    // Has to stay alive until qt_error_string() has made its text; its destruction on return takes
    // the translation out of the test process again.
    const std::unique_ptr<QTranslator> dutch(QtDutchTranslation::install());
    return qt_error_string(errorCode);
}

// One run of the host program without a display, in folders of its own: its alias file, its
// data folder (where the demo database goes), its cache folder (the window's picture) and its
// temporary folder.
struct HostRun
{
    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration. The folder is removed together with the HostRun.
    QTemporaryDir home;
    QString aliases = home.filePath(QStringLiteral("aliases.ini"));
    QString demoDatabase = home.filePath(QStringLiteral("data/Zyl/Z2008/DataBase/zyl08.sqlite"));
    QString picture = home.filePath(QStringLiteral("cache/Zyl/giften-window.png"));
    int exitCode = -1;
    QString output;
    QByteArray before; // the database's bytes before the run
    QStringList arguments;
    std::unique_ptr<SmallFilesystem> disk; // for files that cannot be written

    // Sends the host's files to the home folder through environment variables, which have to be
    // set before start(). Standard error is merged into standard output, so `output` holds both.
    // It may be called more than once, as readOnlyDemoDatabase() does; each call replaces the exit
    // code and the output.
    void run()
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZYL_ALIASES"), aliases);
        env.insert(QStringLiteral("ZYL_HKCU"), home.filePath(QStringLiteral("HKCU.reg")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("TMPDIR"), home.path());
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(GIFTEN_HOST), arguments);
        const bool ended = host.waitForFinished(60000);
        if (!ended)
            host.kill();
        EXPECT_TRUE(ended) << "the host did not end on its own";
        // kill() does not wait, so this second wait lets a killed host really end before its exit
        // code and output are read. After a normal end it returns at once.
        host.waitForFinished();
        exitCode = host.exitCode();
        output = QString::fromUtf8(host.readAll());
    }
};

// Makes missing parent folders first. A failing ASSERT_TRUE leaves only this function; the caller
// goes on with the failure recorded.
void writeFile(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Comments, uneven spacing and a remark after a value: details that a rewrite of the file would
// easily lose. The cases compare these bytes literally.
const QByteArray userAliases = "; aliassen van dit kantoor\n[ZYL07]\ndriver = sqlite\n"
                               "path=/data/2007 ; vorig jaar\ndatabase=zyl07.sqlite\n";

// One row of the table. The text from `said` has to occur somewhere in the output, which may hold
// more, so `check` is the place to rule out other texts.
struct HostCase
{
    const char *name;
    std::function<void(HostRun &)> prepare;
    int exitCode;
    std::function<QString(const HostRun &)> said; // what the host printed
    std::function<void(const HostRun &)> check;
};

class HostProgram : public testing::TestWithParam<HostCase>
{
};

TEST_P(HostProgram, EndsOnItsOwnAndSaysWhatHappened)
{
    HostRun run;
    GetParam().prepare(run);
    // GTEST_SKIP() inside a helper returns from that helper only, so the test has to stop here
    // itself, or the host would run without its full disk.
    if (IsSkipped())
        return;
    run.run();
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(GetParam().said(run))) << run.output.toStdString();
    GetParam().check(run);
}

// The demo database made by a first run, its write-back row deleted (so the next close has
// a row to store) and its file made read-only.
void readOnlyDemoDatabase(HostRun &run)
{
    run.run();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "demo");
        db.setDatabaseName(run.demoDatabase);
        ASSERT_TRUE(db.open());
        // finish() releases the statement before the connection is closed. The block around it
        // destroys the QSqlDatabase before removeDatabase(), which otherwise warns that the
        // connection is still in use.
        QSqlQuery(QStringLiteral("DELETE FROM B_Totalen"), db).finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("demo");
    QFile::setPermissions(run.demoDatabase, QFile::ReadOwner | QFile::ReadGroup);
    // Taken after the deletion, so it is the state that the second run finds.
    run.before = bytesOf(run.demoDatabase);
}

// A full disk holding the file with these bytes.
void fullDiskHolding(HostRun &run, const QString &name, const QByteArray &bytes)
{
    run.disk = std::make_unique<SmallFilesystem>();
    // The skip leaves only this function. The disk object stays in place, so a caller can still
    // ask it for a path afterwards.
    if (!run.disk->mounted())
        GTEST_SKIP() << run.disk->reason().toStdString();
    // The file has to be written while there is still room, before the disk is put in the full
    // state.
    writeFile(run.disk->filePath(name), bytes);
    run.disk->put(SmallFilesystem::State::Full);
}

// An alias whose database is the path that `make` makes, in the run's home folder.
void databaseIsNoFile(HostRun &run, const std::function<void(const QString &)> &make)
{
    const QString path = run.home.filePath(QStringLiteral("zyl08.sqlite"));
    // Path and database name together give the same path that `make` fills with something other
    // than a regular file.
    writeFile(run.aliases, "[ZYL08]\ndriver=sqlite\npath=" + run.home.path().toUtf8()
                               + "\ndatabase=zyl08.sqlite\n");
    make(path);
}

QString notAFileText(const HostRun &run)
{
    // Names the path that databaseIsNoFile() uses; the two have to change together.
    return QStringLiteral("Overzicht niet te lezen: %1 is geen gewoon bestand\n")
        .arg(run.home.filePath(QStringLiteral("zyl08.sqlite")));
}

// GoogleTest takes the row names as test names through caseName(), so each has to be unique and
// made of letters, digits or underscores.
const HostCase hostCases[] = {
    {"AddsItsAliasAndKeepsTheUsersLines", [](HostRun &run) { writeFile(run.aliases, userAliases); },
     0, [](const HostRun &) { return QStringLiteral("Resultaat: 1"); },
     [](const HostRun &run) {
         const QByteArray after = bytesOf(run.aliases);
         EXPECT_TRUE(after.startsWith(userAliases)) << after.toStdString();
         // The newline in front of the section may be the one that ends the user's last line.
         EXPECT_TRUE(after.contains("\n[ZYL08]\n")) << after.toStdString();
         EXPECT_TRUE(QFile::exists(run.demoDatabase));
     }},
    // In the user's own cache folder, not a shared one where another user's run writes.
    {"SavesThePictureInTheUsersCacheFolder", [](HostRun &) {}, 0,
     [](const HostRun &run) {
         return QStringLiteral("Afbeelding van het venster: %1\n").arg(run.picture);
     },
     [](const HostRun &run) { EXPECT_FALSE(QImage(run.picture).isNull()); }},
    {"LeavesAnAliasFileItCannotReadAndSaysSo", [](HostRun &run) { QDir().mkpath(run.aliases); }, 1,
     [](const HostRun &run) {
         return QStringLiteral("Demodatabase niet aan te maken: Aliasbestand %1 niet te lezen: "
                               "een map")
             .arg(run.aliases);
     },
     [](const HostRun &run) {
         // The folder standing in the alias file's place is still empty, and the run ended before
         // a demo database was made.
         EXPECT_TRUE(QDir(run.aliases).isEmpty());
         EXPECT_FALSE(QFile::exists(run.demoDatabase));
     }},
    {"AnswersTheOpenErrorAndClosesTheWindow",
     [](HostRun &run) {
         writeFile(run.aliases, "[ZYL08]\ndriver=sqlite\npath=" + run.home.path().toUtf8()
                                    + "\ndatabase=leeg.sqlite\n");
         // SQLite by itself takes a file of zero bytes for a new, empty database; the case expects
         // an error instead, and a file that is still empty afterwards.
         writeFile(run.home.filePath(QStringLiteral("leeg.sqlite")), QByteArray());
     },
     0,
     [](const HostRun &run) {
         return QStringLiteral("Database van alias ZYL08 niet te openen\n%1 is leeg: file is "
                               "not a database")
             .arg(run.home.filePath(QStringLiteral("leeg.sqlite")));
     },
     [](const HostRun &run) {
         EXPECT_TRUE(run.output.contains("[Error] Fout bij openen tabellen"))
             << run.output.toStdString();
         EXPECT_EQ(bytesOf(run.home.filePath(QStringLiteral("leeg.sqlite"))), QByteArray());
     }},

    {"NamesAMissingDatabaseAndCreatesNone",
     [](HostRun &run) {
         // The alias names a file that is not there. SQLite's default way of opening would create
         // it, which the check rules out.
         writeFile(run.aliases, "[ZYL08]\ndriver=sqlite\npath=" + run.home.path().toUtf8()
                                    + "\ndatabase=weg.sqlite\n");
     },
     0,
     [](const HostRun &run) {
         return QStringLiteral("Databasebestand van alias ZYL08 niet gevonden: %1")
             .arg(run.home.filePath(QStringLiteral("weg.sqlite")));
     },
     [](const HostRun &run) {
         EXPECT_FALSE(QFile::exists(run.home.filePath(QStringLiteral("weg.sqlite"))));
     }},
    {"KeepsItsAliasFileOnAFullDiskAndSaysWhy",
     [](HostRun &run) {
         fullDiskHolding(run, QStringLiteral("aliases.ini"), userAliases);
         // Has to be set before the run, which passes this path on to the host; the expected text
         // and the check then use the same path.
         run.aliases = run.disk->filePath(QStringLiteral("aliases.ini"));
     },
     1,
     [](const HostRun &run) {
         return "Demodatabase niet aan te maken: Fout bij opslaan van " + run.aliases + "\n"
                + hostsSystemMessage(ENOSPC) + "\n";
     },
     [](const HostRun &run) { EXPECT_EQ(bytesOf(run.aliases), userAliases); }},
    {"KeepsAnOlderPictureOnAFullDiskAndSaysWhy",
     [](HostRun &run) {
         fullDiskHolding(run, QStringLiteral("venster.png"), "een eerdere afbeelding");
         // A picture that cannot be saved leaves the exit code at 0, while the alias file in the
         // case before ends the host with 1.
         run.arguments = {QStringLiteral("--screenshot"),
                          run.disk->filePath(QStringLiteral("venster.png"))};
     },
     0,
     [](const HostRun &run) {
         return "Fout bij opslaan van " + run.disk->filePath(QStringLiteral("venster.png")) + "\n"
                + hostsSystemMessage(ENOSPC) + "\n";
     },
     [](const HostRun &run) {
         EXPECT_EQ(bytesOf(run.disk->filePath(QStringLiteral("venster.png"))),
                   "een eerdere afbeelding");
         EXPECT_FALSE(run.output.contains("Afbeelding van het venster"))
             << run.output.toStdString();
     }},
    {"DoesNotOpenAPipeForItsReport",
     [](HostRun &run) {
         databaseIsNoFile(run, [](const QString &path) {
             // Opening a pipe for reading blocks until a writer comes, so a host that opened it
             // would hang until the 60 seconds in run() are over.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         });
     },
     1, notAFileText, [](const HostRun &) {}},
    {"DoesNotOpenADeviceForItsReport",
     [](HostRun &run) {
         databaseIsNoFile(run, [](const QString &path) {
             // Reading this device has no end, so a host that read it as a file would not finish
             // either.
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         });
     },
     1, notAFileText, [](const HostRun &) {}},
    {"DoesNotOpenAFolderForItsReport",
     [](HostRun &run) {
         databaseIsNoFile(run, [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); });
     },
     1, notAFileText, [](const HostRun &) {}},
    {"SaysAtTheOpenThatAReadOnlyDatabaseStoresNothing", readOnlyDemoDatabase, 0,
     [](const HostRun &) {
         return QStringLiteral("[Warning] De database is alleen te lezen: wijzigingen worden "
                               "niet opgeslagen.\n");
     },
     [](const HostRun &run) {
         // No question is asked, and the file equals the bytes taken before the run: the deleted
         // B_Totalen row was not stored again.
         EXPECT_FALSE(run.output.contains("[Confirm]")) << run.output.toStdString();
         EXPECT_EQ(bytesOf(run.demoDatabase), run.before);
     }},
};

INSTANTIATE_TEST_SUITE_P(Host, HostProgram, testing::ValuesIn(hostCases), caseName<HostCase>);

} // namespace
