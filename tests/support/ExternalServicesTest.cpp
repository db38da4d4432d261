/*
 * Checks which programs the calculator and help functions start, by letting small shell scripts
 * take their place. The fixture writes the scripts to a temporary folder and points PATH,
 * ZYL_CALCULATORS and ZYL_OPENER at them; each script appends a line to a shared log. A test calls
 * the function and then logged(), which starts one more script as an end mark and waits for its
 * line. The last test stands apart and looks up alias directories in an alias file of its own.
 */
#include "support/ExternalServices.h"
#include "ScopedEnv.h"
#include "ScriptedDialogs.h"
#include "platform/db/AliasFile.h"
#include "platform/os/Shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString opened(const QDir &folder, const QString &file)
{
    // The line that the opener script logs: the word "open" and its first argument, which must be
    // the full path.
    return QStringLiteral("open ") + folder.filePath(file);
}

// Fake programs in a temporary folder put first on PATH; each appends a line to one log.
class ExternalServices : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkdir(QStringLiteral("bin"));
        writeProgram(QStringLiteral("fakecalc"), QStringLiteral("echo calculator"));
        writeProgram(QStringLiteral("opener"), QStringLiteral("echo \"open $1\""));
        writeProgram(QStringLiteral("sentinel"), QStringLiteral("echo sentinel"));
        // The old PATH stays behind the new folder, so other programs can still be found.
        m_path.emplace("PATH", (bin() + QLatin1Char(':')).toUtf8() + qgetenv("PATH"));
        // The first name doesn't exist, so the launcher has to pass over it and find fakecalc
        // through PATH.
        m_calculators.emplace("ZYL_CALCULATORS", "no-such-calculator-here:fakecalc");
        m_opener.emplace("ZYL_OPENER", program(QStringLiteral("opener")).toUtf8());
        // The current directory belongs to the whole process, and tests move it into temporary
        // folders that are removed when they end. TearDown therefore puts it back.
        m_oldCurrent = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    QString program(const QString &name) const { return QDir(bin()).filePath(name); }
    QString log() const { return m_dir.filePath(QStringLiteral("log")); }

    void writeProgram(const QString &name, const QString &command)
    {
        QFile file(program(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // For fakecalc this gives "echo calculator >> '<log>'". Appending matters because several
        // scripts write to the same log.
        file.write(QStringLiteral("#!/bin/sh\n%1 >> '%2'\n").arg(command, log()).toUtf8());
        // Closing writes out the script before it is started; Linux also refuses to run a file
        // that is still open for writing.
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // What the fake programs logged, once the sentinel started after them has logged.
    QStringList logged()
    {
        // The end mark lets a test that expects nothing finish as soon as the mark arrives,
        // instead of after a fixed wait.
        EXPECT_TRUE(Shell::startProgram(program(QStringLiteral("sentinel"))));
        QStringList lines;
        // Looks every 10 ms for at most 60 seconds. When the time runs out, the lines read last
        // are returned as they are.
        for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(10)) {
            QFile file(log());
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            // removeAll both detects the mark and takes it out of the result.
            if (lines.removeAll(QStringLiteral("sentinel")) > 0)
                break;
        }
        // Each call starts with no log, so rows in a loop don't see the lines of earlier rows.
        QFile::remove(log());
        return lines;
    }

    QTemporaryDir m_dir;
    // Optional, because the values depend on paths that are known only in SetUp. Declared after
    // m_dir, they are destroyed before the folder is.
    std::optional<ScopedEnv> m_path;
    std::optional<ScopedEnv> m_calculators;
    std::optional<ScopedEnv> m_opener;
    QString m_oldCurrent;
    ScriptedDialogs m_dialogs;
};

TEST_F(ExternalServices, EachKindStartsOrOpensItsCalculator)
{
    QTemporaryDir work;
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // Built from the current directory rather than work.path(), since the system may report a
    // temporary folder under another path when links are involved.
    const QString euroCalc = opened(QDir::current(), QStringLiteral("Calculator.exe"));
    // The kinds are case-sensitive: "calculator" and "eurocalc" start nothing, and neither does an
    // empty kind.
    const struct
    {
        const char *kind;
        QStringList expected;
    } cases[] = {
        {"Calculator", {QStringLiteral("calculator")}},
        {"EuroCalc", {euroCalc}},
        {"calculator", {}},
        {"eurocalc", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        LaunchCalculator(QString::fromUtf8(c.kind));
        EXPECT_EQ(logged(), c.expected) << c.kind;
    }
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(ExternalServices, EuroCalcIsLookedForInTheCurrentWorkingDirectory)
{
    QTemporaryDir with;
    QTemporaryDir without;
    QFile calculator(QDir(with.path()).filePath(QStringLiteral("Calculator.exe")));
    ASSERT_TRUE(calculator.open(QIODevice::WriteOnly));
    calculator.close();
    // One folder holds the file and the other doesn't, yet both expect the same line: the path is
    // handed to the opener without regard to whether the file exists.
    for (const QString &folder : {with.path(), without.path()}) {
        ASSERT_TRUE(QDir::setCurrent(folder));
        LaunchCalculator(QStringLiteral("EuroCalc"));
        EXPECT_EQ(logged(), QStringList{opened(QDir::current(), QStringLiteral("Calculator.exe"))})
            << folder.toStdString();
    }
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(ExternalServices, HelpOpensTheHelpFileBesideTheProgram)
{
    ShowHelpFile();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    EXPECT_EQ(logged(), QStringList{opened(programFolder, QStringLiteral("Zyl.chm"))});
}

TEST_F(ExternalServices, FailedStartsGoUnreported)
{
    // These replace the fixture's settings with programs that don't exist. The end mark in
    // logged() still works because it is started by its full path.
    const ScopedEnv calculators("ZYL_CALCULATORS", "no-such-calculator-here:/no/such/calc");
    const ScopedEnv opener("ZYL_OPENER", "/no/such/opener");
    LaunchCalculator(QStringLiteral("Calculator"));
    LaunchCalculator(QStringLiteral("EuroCalc"));
    ShowHelpFile();
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST(GetAliasPath, GivesTheAliasDirectoryOrTheEmptyText)
{
    QTemporaryDir dir;
    const ScopedEnv aliases("ZYL_ALIASES", dir.filePath(QStringLiteral("aliases.ini")).toUtf8());
    AliasFile::write({QStringLiteral("ZYL08"), QStringLiteral("sqlite"), dir.path(),
                      QStringLiteral("zyl.sqlite")});
    EXPECT_EQ(GetAliasPath(QStringLiteral("ZYL08")), dir.path());
    // An alias that isn't in the file gives an empty text, not an error.
    EXPECT_EQ(GetAliasPath(QStringLiteral("ZYL07")), QString());
    AliasInfo server{QStringLiteral("ZYL09"), QStringLiteral("postgresql"), dir.path(),
                     QStringLiteral("zyl09")};
    // The directory is filled in here as well, so the empty result must come from the alias being
    // a server.
    server.host = QStringLiteral("db.example");
    AliasFile::write(server);
    EXPECT_EQ(GetAliasPath(QStringLiteral("ZYL09")), QString()) << "a server has no directory";
}

} // namespace
