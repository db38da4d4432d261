/*
 * Checks how whole numbers are read from a registry hive kept as a .reg file, whose path is given
 * in ZYL_HKCU. Each table row copies a fixture into a new temporary folder, reads one value and
 * expects the stored number, the default or an error, and then checks that reading left the folder
 * as it was. Two more tests cover the 16-bit range check and the snapshot that keeps several reads
 * consistent while the file changes.
 */
#include "support/RegistrySettings.h"
#include "ScopedEnv.h"
#include "platform/os/ERegistryException.h"
#include "platform/os/Registry.h"
#include "support/ERangeError.h"
#include "support/SharedConstants.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Must stay above readCases, whose rows copy it during start-up.
const QString Key = YearSettingsKey + WindowInfoKey;

struct ReadCase
{
    const char *fixture; // nullptr: no hive file at all
    QString key;
    const char *name;
    qint32 defaultValue;
    // A row that expects the default repeats it here. An absent value means an exception, which is
    // different from falling back on the default.
    std::optional<qint32> expected; // none: the read fails with `error`
    const char *error = "";
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << (c.fixture ? c.fixture : "no file") << " " << c.key.toStdString() << " " << c.name;
}

// A missing file, key or value gives the default, but a value that is there and can't be read as a
// number throws with its name in the text. Key and value names ignore case: the lower-case key
// with "LEFT" still finds -20. Numbers are signed and 32 bits wide, so 70000 passes here and is
// left to RangeCheckedSmallInt to refuse.
const ReadCase readCases[] = {
    {nullptr, Key, "Width", 1024, 1024},
    {nullptr, Key, "TabHeight", 30, 30},
    {"no-window-key.reg", Key, "Left", 0, 0},
    {"no-window-key.reg", Key, "Width", 1920, 1920},
    {"only-width.reg", Key, "Width", 1920, 1234},
    {"only-width.reg", Key, "Height", 1080, 1080},
    {"only-width.reg", Key, "Left", 0, 0},
    {"only-width.reg", Key, "Top", 0, 0},
    {"regedit4.reg", Key, "Left", 0, -20},
    {"regedit4.reg", Key.toLower(), "LEFT", 0, -20},
    {"regedit4.reg", Key, "Top", 0, 10},
    {"regedit4.reg", Key, "Width", 0, 1024},
    {"regedit4.reg", Key, "TabHeight", 30, 70000},
    {"regedit4.reg", Key, "Split", 0, 42},
    {"regedit4.reg", Key, "Gone", 7, 7},
    {"regedit4.reg", Key, "Height", 600, 600},
    {"regedit4.reg", PreviousYearSettingsKey + WindowInfoKey, "Width", 5, 5},
    {"regedit4.reg", Key, "Caption", 0, std::nullopt, "Failed to get data for 'Caption'"},
    {"regedit4.reg", Key, "Short", 0, std::nullopt, "Invalid data type for 'Short'"},
    {"regedit4.reg", Key, "Big", 0, std::nullopt, "Failed to get data for 'Big'"},
    {"version5-utf16.reg", Key, "Width", 0, 800},
    {"version5-utf16.reg", Key, "Height", 0, 600},
    {"version5-utf16.reg", Key, "Left", 9, 0},
    {"version5-utf16.reg", Key, "TabHeight", 30, 30},
    {"version5-utf16.reg", Key + QStringLiteral("\\Sub"), "Width", 3, 3},
    {"version5-utf16.reg", Key, "Naam", 0, std::nullopt, "Failed to get data for 'Naam'"},
    {"version5-utf16.reg", Key, "", 0, std::nullopt, "Failed to get data for ''"},
    {"version5-utf16.reg", Key, "Multi", 0, std::nullopt, "Failed to get data for 'Multi'"},
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, so in rows without a fixture this can't tell a missing file
    // from an empty one; the count of folder entries in the test does that.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReadRegIntegerFromHive : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadRegIntegerFromHive, GivesTheStoredNumberTheDefaultOrTheError)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    const QString hive = dir.filePath(QStringLiteral("HKCU.reg"));
    if (c.fixture) {
        // Stops the test when the copy fails. Otherwise a missing fixture would look like a
        // missing hive, and rows that expect the default would pass for the wrong reason.
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(GIFTEN_REG_FIXTURES))
                                    .filePath(QString::fromUtf8(c.fixture)),
                                hive));
    }
    const QByteArray before = contents(hive);
    // Set before the read, and also in rows without a fixture, where it names a file that doesn't
    // exist.
    const ScopedEnv env("ZYL_HKCU", hive.toUtf8());

    if (c.expected) {
        EXPECT_EQ(ReadRegInteger(c.key, QString::fromUtf8(c.name), c.defaultValue), *c.expected);
    } else {
        // Written out rather than with EXPECT_THROW, because the message has to be compared too.
        // The ADD_FAILURE line is reached only when nothing was thrown.
        try {
            ReadRegInteger(c.key, QString::fromUtf8(c.name), c.defaultValue);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
        }
    }
    EXPECT_EQ(contents(hive), before);
    // Reading must not create a hive where there was none, nor leave another file beside an
    // existing one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              c.fixture ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRegIntegerFromHive, testing::ValuesIn(readCases));

TEST(RangeCheckedSmallInt, AcceptsOnlyTheSixteenBitRange)
{
    // The values on either side of both limits: 32767 and -32768 pass, 32768 and -32769 throw.
    const struct
    {
        qint32 value;
        bool fits;
    } cases[] = {{30, true},     {-32768, true},  {32767, true},
                 {32768, false}, {-32769, false}, {70000, false}};
    for (const auto &c : cases) {
        if (c.fits) {
            EXPECT_EQ(RangeCheckedSmallInt(c.value), c.value);
            continue;
        }
        try {
            RangeCheckedSmallInt(c.value);
            ADD_FAILURE() << c.value << " passed";
        } catch (const ERangeError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Range check error"));
        }
    }
}

// The window reads its five values under one snapshot: the file is parsed once for them.
TEST(ReadRegInteger, UnderASnapshotReadsTheFileAsItWasWhenTheSnapshotBegan)
{
    QTemporaryDir dir;
    const QString hive = dir.filePath(QStringLiteral("HKCU.reg"));
    // Replaces the whole file. The number after dword: is hexadecimal, so 800 is written as 320
    // and 1024 as 400.
    const auto write = [&](int width) {
        QFile file(hive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("REGEDIT4\n[HKEY_CURRENT_USER" + Key.toUtf8()
                   + "]\n\"Width\"=dword:" + QByteArray::number(width, 16) + "\n");
    };
    const ScopedEnv env("ZYL_HKCU", hive.toUtf8());
    write(800);
    {
        // It needs a name to live until the closing brace; an unnamed object would be gone at the
        // end of its own line.
        const Registry::Snapshot snapshot;
        // The file changes before the first read, so the old number can only come back if the
        // snapshot was taken when it was made and not at the first read.
        write(1024);
        EXPECT_EQ(ReadRegInteger(Key, QStringLiteral("Width"), 0), 800);
        // The second read checks that the first one didn't use up the snapshot.
        EXPECT_EQ(ReadRegInteger(Key, QStringLiteral("Width"), 0), 800);
    }
    // With the snapshot gone, the file is read again and the new width appears.
    EXPECT_EQ(ReadRegInteger(Key, QStringLiteral("Width"), 0), 1024);
}

} // namespace
