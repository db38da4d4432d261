/*
 * Checks the exact bytes AliasFile::write leaves behind, and what it does when it cannot do its
 * work. The table cases compare the whole file before and after a write. The other tests put a
 * folder in the file's place, or use a small disk that is full or read-only, and expect an
 * EngineError with a fixed text and nothing changed on disk.
 */
#include "platform/db/AliasFile.h"
#include "CaseName.h"
#include "SmallFilesystem.h"
#include "platform/db/EngineError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct WriteCase
{
    const char *name;
    QByteArray before; // empty: no file
    QByteArray after;
};

const AliasInfo zyl08{QStringLiteral("ZYL08"), QStringLiteral("sqlite"), QStringLiteral("/d"),
                      QStringLiteral("zyl08.sqlite"), 5000};

// The file is compared byte for byte, so the order of the keys counts too. The timeout is written
// even though it equals the default, while the host, port and user that zyl08 leaves unset get no
// line.
const QByteArray zyl08Section = "[ZYL08]\nbusy_timeout_ms=5000\ndatabase=zyl08.sqlite\n"
                                "driver=sqlite\npath=/d\n";

class AliasFileWrite : public testing::TestWithParam<WriteCase>
{
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(AliasFileWrite, AddsOrReplacesTheSectionAndKeepsEveryOtherLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aliases.ini"));
    qputenv("ZYL_ALIASES", file.toUtf8());
    if (!GetParam().before.isEmpty()) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().before);
    }
    AliasFile::write(zyl08);
    EXPECT_EQ(bytesOf(file), GetParam().after);
    EXPECT_EQ(AliasFile::find(QStringLiteral("zyl08"))->databaseFile(),
              QStringLiteral("/d/zyl08.sqlite"));
}

// The new section goes to the end, after one blank line unless the file is new. A last line
// without a line end, "; einde", is ended first. An older section of the same alias disappears up
// to the next header, whatever the case of its name and with the comments inside it.
const WriteCase writeCases[] = {
    {"NoFile", "", zyl08Section},
    {"CommentsAndOtherAliasesKept",
     "; de aliassen van dit kantoor\n[ANDER]\ndriver = sqlite ; oud\npath=/x\n\n; einde",
     "; de aliassen van dit kantoor\n[ANDER]\ndriver = sqlite ; oud\npath=/x\n\n; einde\n\n"
         + zyl08Section},
    {"OwnSectionReplaced", "[zyl08]\npath=/oud\n; weg met de sectie\n[ANDER]\npath=/x\n",
     "[ANDER]\npath=/x\n\n" + zyl08Section},
};

INSTANTIATE_TEST_SUITE_P(AliasFile, AliasFileWrite, testing::ValuesIn(writeCases),
                         caseName<WriteCase>);

TEST(AliasFile, AFileThatCannotBeReadIsReportedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aliases.ini"));
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the file should be
    qputenv("ZYL_ALIASES", file.toUtf8());
    const QString expected = QStringLiteral("Aliasbestand %1 niet te lezen: een map").arg(file);
    // Two lambdas have two different types, so both are wrapped in std::function to fit in one
    // list. The same message is expected from writing and from reading.
    for (const auto &attempt : {std::function<void()>([] { AliasFile::write(zyl08); }),
                                std::function<void()>([] { AliasFile::find("ZYL08"); })}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const EngineError &error) {
            EXPECT_EQ(error.message(), expected);
        }
    }
    // The folder must still be empty: a failed write may not leave a file of its own in it.
    EXPECT_TRUE(QDir(file).isEmpty());
}

class AliasFileOnASmallDisk : public testing::TestWithParam<SmallFilesystem::State>
{
};

// The file holds another alias; on a disk that is full or read-only it stays as it was.
TEST_P(AliasFileOnASmallDisk, AWriteThatFailsKeepsTheFileAndSaysWhy)
{
    SmallFilesystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString file = disk.filePath(QStringLiteral("aliases.ini"));
    qputenv("ZYL_ALIASES", file.toUtf8());
    const QByteArray older = "[ANDER]\ndriver=sqlite\npath=/x\ndatabase=ander.sqlite\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(older);
    }
    // The disk changes state only after the older file is written and closed, as that write needs
    // a disk that still works.
    disk.put(GetParam());
    try {
        AliasFile::write(zyl08);
        ADD_FAILURE() << "no error";
    } catch (const EngineError &error) {
        // The first line names the file and the second is the system's own text for the error,
        // which differs between the two states.
        EXPECT_EQ(error.message(),
                  "Fout bij opslaan van " + file + "\n"
                      + (GetParam() == SmallFilesystem::State::Full ? "No space left on device"
                                                                    : "Read-only file system"));
    }
    // A writer that emptied the file before it found the disk full would fail here.
    EXPECT_EQ(bytesOf(file), older);
    const std::optional<AliasInfo> other = AliasFile::find(QStringLiteral("ANDER"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->databaseFile(), "/x/ander.sqlite");
}

INSTANTIATE_TEST_SUITE_P(Disk, AliasFileOnASmallDisk,
                         testing::Values(SmallFilesystem::State::Full,
                                         SmallFilesystem::State::ReadOnly),
                         [](const auto &test) { return SmallFilesystem::name(test.param); });

} // namespace
