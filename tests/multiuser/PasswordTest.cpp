/*
 * Stores a gift line through the module under three password files, the right one, none and a
 * wrong one, and then searches for the password in whatever came out. Each case runs twice, with a
 * workstation inside the test process and with one as a process of its own. SetUp points
 * PGPASSFILE at the file of the case before either of them connects, and the second process
 * inherits that setting. Boxes, error output, Qt's log messages and the files in the test's folder
 * are joined into one text for the search.
 */
#include "CaseName.h"
#include "ServerFixture.h"
#include "Workstation.h"
#include "WorkstationProcess.h"

#include <QDirIterator>
#include <QFile>

namespace {

// The test role's password, from the password file the server's settings came with.
QString serverPassword()
{
    QFile file(qEnvironmentVariable("PGPASSFILE"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Takes everything from the fifth field on, so a password with a colon in it stays whole:
    // "*:*:*:zyl_test:a:b" gives "a:b".
    return QString::fromUtf8(file.readLine()).trimmed().section(QLatin1Char(':'), 4);
}

// Qt's message handler is a plain function without access to the fixture, so the list is static.
// It outlives a case, which is why SetUp clears it.
QStringList &loggedMessages()
{
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedMessages().append(message);
}

struct PasswordCase
{
    const char *name;
    const char *fileLine; // the password file's line, "%1" the right password; none if null
    const char *refusal;  // the server's reason for refusing the connection; null if none
};

// The module's password reaches the server only through the password file of $PGPASSFILE,
// and nothing the module writes or shows ever holds it.
class Password
    : public ServerFixture
    , public ::testing::WithParamInterface<PasswordCase>
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // A skip in the base class returns only from its own SetUp, and db is null then.
        if (IsSkipped())
            return;
        // Has to be read before PGPASSFILE is changed below, as it comes from the file named there
        // at the start.
        password = serverPassword();
        ASSERT_FALSE(password.isEmpty());
        id = db->addTaxpayer("Jansen", "", "N");
        db->addGift(id, "1", 100.0);
        previousPassFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", passFile().toUtf8());
        previousHandler = qInstallMessageHandler(recordMessage);
        loggedMessages().clear();
    }
    void TearDown() override
    {
        // Null means that SetUp stopped before it changed anything, so there is nothing to put
        // back. Otherwise the old password file is in place again before the base class lets go of
        // the database.
        if (!previousPassFile.isNull()) {
            qInstallMessageHandler(previousHandler);
            qputenv("PGPASSFILE", previousPassFile);
        }
        ServerFixture::TearDown();
    }

    // The password file of the case, in the test's folder.
    QString passFile() const
    {
        const QString file = db->dir() + QStringLiteral("/pgpass");
        // The path is still returned, so PGPASSFILE names a file that does not exist.
        if (!GetParam().fileLine)
            return file;
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // On Unix libpq ignores a password file that group or others can read.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // With the password "abc" the wrong case writes "wrongabc". It contains the right one, so
        // the search at the end finds either of them.
        out.write(QString::fromLatin1(GetParam().fileLine).arg(password).toUtf8() + '\n');
        return file;
    }

    // Every file in the test's folder but the password file, each as its name and text.
    QString filesWritten() const
    {
        QString all;
        QDirIterator it(db->dir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.fileName().endsWith(QLatin1String("/pgpass")) || !file.open(QFile::ReadOnly))
                continue;
            all += file.fileName() + QLatin1Char('\n') + QString::fromUtf8(file.readAll());
        }
        return all;
    }

    QString password;
    int id = 0;
    QByteArray previousPassFile;
    QtMessageHandler previousHandler = nullptr;
};

TEST_P(Password, ReachesTheServerOnlyThroughThePasswordFileAndIsWrittenNowhere)
{
    // The blocks end each workstation before the next step. The first one stores 250 and the
    // second 300 over it, hence "1|300" when the server accepts the password.
    QStringList shown;
    {
        Workstation inProcess;
        shown = inProcess.run(QStringLiteral("open %1 1").arg(id));
        shown += inProcess.run("type 0 BEDRAG 250");
        shown += inProcess.run("post");
    }
    QStringList outOfProcess;
    QByteArray errors;
    {
        WorkstationProcess workstation;
        for (const QString &command :
             {QStringLiteral("open %1 1").arg(id), QStringLiteral("type 0 BEDRAG 300"),
              QStringLiteral("post"), QStringLiteral("close")})
            outOfProcess += workstation.send(command);
        errors = workstation.errors();
    }

    if (!GetParam().refusal) {
        EXPECT_EQ(shown, QStringList());
        EXPECT_EQ(outOfProcess, QStringList());
        EXPECT_EQ(lines(id), QStringList{"1|300"});
    } else {
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.first().startsWith("[Error] Fout bij openen tabellen \n\rDatabase van "
                                             "alias ZYL08 niet te openen\n"));
        EXPECT_TRUE(shown.first().endsWith(GetParam().refusal)) << shown.first().toStdString();
        EXPECT_EQ(lines(id), QStringList{"1|100"});
    }
    const QString everything = QStringList{shown.join('\n'), outOfProcess.join('\n'),
                                           QString::fromUtf8(errors), loggedMessages().join('\n'),
                                           filesWritten()}
                                   .join('\n');
    // The collected text must hold something, or the search for the password would pass on an
    // empty one.
    EXPECT_TRUE(everything.contains(QLatin1String("ZYL08"))) << everything.toStdString();
    EXPECT_FALSE(everything.contains(password, Qt::CaseInsensitive)) << everything.toStdString();
}

const PasswordCase passwordCases[] = {
    {"TheRightOne", "*:*:*:zyl_test:%1", nullptr},
    {"NoPasswordFile", nullptr, "fe_sendauth: no password supplied"},
    {"AWrongOne", "*:*:*:zyl_test:wrong%1", "password authentication failed for user \"zyl_test\""},
};

INSTANTIATE_TEST_SUITE_P(Connection, Password, ::testing::ValuesIn(passwordCases),
                         caseName<PasswordCase>);

} // namespace
