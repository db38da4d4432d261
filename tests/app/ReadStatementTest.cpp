/*
 * Runs the host program with --read-statement on bank statements and compares its two output
 * channels and exit code. readStatement() does the run and returns a Listing; the tests hold that
 * against expected files or literal text. Good statements must print their transactions and
 * nothing more, bad ones only a message on standard error.
 */
#include "QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Listing
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The built host program with --read-statement, in a folder of its own.
Listing readStatement(const QString &file)
{
    QTemporaryDir home;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZYL_ALIASES"), home.filePath(QStringLiteral("aliases.ini")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(GIFTEN_HOST), {QStringLiteral("--read-statement"), file});
    EXPECT_TRUE(host.waitForFinished(60000));
    // The channels are kept apart, so `out` can be compared exactly, without messages mixed in.
    // The folder goes on return, so the alias file is looked for before that.
    Listing listing{host.exitCode(), host.readAllStandardOutput(), host.readAllStandardError()};
    // Reading a statement makes no demo database and no alias.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("aliases.ini"))));
    return listing;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so a missing expectation fails against a listing
    // that has lines.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReadStatement, PrintsOneTransactionPerLineAndNothingElse)
{
    for (const char *name : {"abn", "ing", "rabo"}) {
        const QString base = QStringLiteral(STATEMENTS_DATA "/mt940/") + QLatin1String(name);
        const Listing listing = readStatement(base + ".sta");
        EXPECT_EQ(listing.exitCode, 0) << name;
        EXPECT_EQ(listing.out, contents(base + ".expected.tsv")) << name;
    }
    const Listing camt = readStatement(QStringLiteral(STATEMENTS_DATA "/camt053/camt053.v4.xml"));
    EXPECT_EQ(camt.exitCode, 0);
    EXPECT_EQ(camt.out, "2014-12-31\t8.85\tCRDT\tNAME NAME\tNL56AGDH9619008421\t"
                        "4654654654654654\n");
}

TEST(ReadStatement, AFileItCannotReadEndsWithExitCode1AndADutchMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("leeg.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed XML, but of message type camt.052 and without content, so the refusal is not
    // about XML syntax.
    file.write("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.02\"/>");
    // Closing writes the buffered bytes out; the child process would otherwise find an empty file.
    file.close();
    for (const QString &bad : {path, dir.filePath(QStringLiteral("bestaat-niet.sta"))}) {
        const Listing listing = readStatement(bad);
        EXPECT_EQ(listing.exitCode, 1);
        EXPECT_EQ(listing.out, QByteArray());
        EXPECT_TRUE(listing.err.contains(bad.toUtf8() + ": Het bestand "))
            << listing.err.toStdString();
    }
}
