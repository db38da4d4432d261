/*
 * Tests AliasFile from two sides. The read cases put broken or repeated lines around one good
 * section and check that AliasFile::find still returns it. The fuzz test damages a sample file at
 * random, has AliasFile::write store an alias in it and compares what find then returns. Both
 * point ZYL_ALIASES at a file in a temporary folder before they call AliasFile.
 */
#include "CaseName.h"
#include "platform/db/AliasFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The path holds a space, quotes, a semicolon and a comma, characters an INI reader can treat as
// syntax, so it reads back whole only if the writer quotes or escapes it. The timeout differs from
// the 5000 that a missing key stands for, so a lost key shows.
const AliasInfo zyl08{QStringLiteral("ZYL08"), QStringLiteral("sqlite"),
                      QStringLiteral("/data/Giften \"2008\"; kopie, oud"),
                      QStringLiteral("zyl08.sqlite"), 2500};

// WriteOnly truncates, so nothing of the previous round's file remains. ASSERT_TRUE needs a void
// function and returns from this helper only: after a failed open the caller runs on, with the
// failure recorded.
void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ReadCase
{
    const char *name;
    QByteArray text;
};

class AliasFileRead : public testing::TestWithParam<ReadCase>
{
};

// Files made by hand or by other programs: a line the reader cannot make sense of is left
// out, never the sections after it.
TEST_P(AliasFileRead, AnUnreadableLineIsSkippedNeverTheSectionsAfterIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aliases.ini"));
    qputenv("ZYL_ALIASES", file.toUtf8());
    writeFile(file, GetParam().text);
    // Asked for in lower case while the good section says ZYL08: the lookup ignores case, and the
    // name returned is the one in the header.
    const std::optional<AliasInfo> found = AliasFile::find(QStringLiteral("zyl08"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "ZYL08");
    EXPECT_EQ(found->databaseFile(), "/d/zyl08.sqlite");
    EXPECT_EQ(found->busyTimeoutMs, 700);
}

// Has to stand above readCases, which is built from it: objects in one source file are initialised
// from top to bottom.
const QByteArray section = "[ZYL08]\npath=/d\ndatabase=zyl08.sqlite\nbusy_timeout_ms=700\n";

// The broken lines are ones that could swallow the header below them, as when a trailing backslash
// joins the next line to its own. In the case with two sections the result must be 700 and /d from
// the last, not 9 and /oud from the first.
const ReadCase readCases[] = {
    {"StrayQuoteInAHeaderBefore", "[ANDER]\npath=/x\n[\"After]\nx=1\n" + section},
    {"StrayQuoteInAValueBefore", "[ANDER]\npath=\"/x\n" + section},
    {"TrailingBackslashBefore", "[ANDER]\npath=/x\\\n" + section},
    {"HeaderWithoutCloseBefore", "[ANDER\npath=/x\n" + section},
    {"StrayQuoteInAHeaderAfter", section + "[\"Na]\npath=\"/y\n"},
    {"CommentAfterTheHeader", "; kantoor\n[ZYL08] ; dit jaar\npath=/d\ndatabase=zyl08.sqlite\n"
                              "busy_timeout_ms=700\n"},
    {"OwnSectionTwiceTheLastCounts", "[zyl08]\npath=/oud\nbusy_timeout_ms=9\n" + section},
};

INSTANTIATE_TEST_SUITE_P(AliasFile, AliasFileRead, testing::ValuesIn(readCases), caseName<ReadCase>);

// An alias file as people keep it: comments, other aliases, a server alias, odd spacing.
const QByteArray sample = "; aliassen van dit kantoor\r\n[ZYL07]\r\ndriver = sqlite\r\n"
                          "path=/data/2007 ; vorig jaar\r\ndatabase=\"zyl07.sqlite\"\r\n\r\n"
                          "[ZYL08]\npath=/oud\n[Kantoor]\ndriver=postgresql\nhost=db.lan\n"
                          "port=5432\nuser=giften\n# einde\n[General]\nx=@Variant(\\0\\0)\n";

// Makes one to four edits, as bounded(4) gives 0 to 3. The text is a copy, so the caller's sample
// stays whole and damage does not pile up over the rounds.
QByteArray mutated(QByteArray text, QRandomGenerator &random)
{
    static const QByteArray inserts = "[]\"\\\n\r=;%,@# \tZ\x80\xff";
    const int edits = 1 + random.bounded(4);
    for (int e = 0; e < edits; ++e) {
        // The + 1 lets the position equal the size, so that an insert can also land after the last
        // byte; a remove there changes nothing.
        const qsizetype at = random.bounded(static_cast<int>(text.size()) + 1);
        switch (random.bounded(3)) {
        case 0:
            text.insert(at, inserts[random.bounded(static_cast<int>(inserts.size()))]);
            break;
        case 1:
            text.remove(at, 1);
            break;
        default:
            // Repeats up to 12 bytes from elsewhere in the text. Copied from the start of the
            // sample's own section, that is "[ZYL08]", the line end and "path", which can give the
            // file a second header for the same alias.
            text.insert(at, text.mid(random.bounded(static_cast<int>(text.size()) + 1), 12));
        }
    }
    return text;
}

// Whatever the file held before, the alias just written reads back field by field.
TEST(AliasFileFuzz, AWrittenAliasAlwaysReadsBack)
{
    const quint32 seed = qEnvironmentVariableIsSet("GIFTEN_FUZZ_SEED")
                             ? qEnvironmentVariableIntValue("GIFTEN_FUZZ_SEED")
                             : QRandomGenerator::global()->generate();
    std::cout << "seed " << seed << " (GIFTEN_FUZZ_SEED=" << seed << " repeats it)\n";
    QRandomGenerator random(seed);
    // Every write is synced to disk: in memory, where there is such a folder, that costs
    // nothing.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    // Created after TMPDIR is set, because the folder's place is chosen in this constructor.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aliases.ini"));
    qputenv("ZYL_ALIASES", file.toUtf8());
    for (int i = 0; i < 2000; ++i) {
        const QByteArray before = mutated(sample, random);
        writeFile(file, before);
        AliasFile::write(zyl08);
        const std::optional<AliasInfo> found = AliasFile::find(QStringLiteral("ZYL08"));
        // Makes one list of the eight fields, so a single comparison covers them and a failure
        // prints them all. Host, port and user are included although zyl08 does not set them:
        // values left over from another section would show there.
        const auto fields = [](const AliasInfo &a) {
            return QStringList{a.name,
                               a.driver,
                               a.path,
                               a.database,
                               QString::number(a.busyTimeoutMs),
                               a.host,
                               QString::number(a.port),
                               a.user};
        };
        ASSERT_TRUE(found) << "seed " << seed << ", file " << i << ":\n" << before.toStdString();
        ASSERT_EQ(fields(*found), fields(zyl08)) << "seed " << seed << ", file " << i << ":\n"
                                                 << before.toStdString();
    }
}

} // namespace
