/*
 * Compares AliasFile::find with Qt's own INI reader. Each case writes one section below another
 * alias, reads the file through both and compares the results field by field. The cases therefore
 * hold no expected values: readByQt supplies them, and a new case needs only a name and the text
 * of its section.
 */
#include "CaseName.h"
#include "platform/db/AliasFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SectionCase
{
    const char *name;
    QByteArray section;
};

class AliasFileSection : public testing::TestWithParam<SectionCase>
{
};

// The alias as Qt's own reader makes it of the same section, the alias's keys with their
// defaults.
AliasInfo readByQt(const QString &file, const QString &group)
{
    // The group is passed as the file spells it, so that this lookup does not depend on how
    // QSettings treats case.
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(group);
    AliasInfo info;
    info.name = group;
    // A default counts only when the key is absent. A key with an empty value, as in "path=", is
    // present and gives an empty string.
    info.driver = ini.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString();
    info.path = ini.value(QStringLiteral("path")).toString();
    info.database = ini.value(QStringLiteral("database")).toString();
    // Text that is not a number becomes 0 and not the default: "busy_timeout_ms=lang" gives 0,
    // while a section without the key gives 5000.
    info.busyTimeoutMs = ini.value(QStringLiteral("busy_timeout_ms"), 5000).toInt();
    info.host = ini.value(QStringLiteral("host")).toString();
    info.port = ini.value(QStringLiteral("port"), 0).toInt();
    info.user = ini.value(QStringLiteral("user")).toString();
    return info;
}

} // namespace

// Plain sections are read without Qt's reader, any other by it: either way every field is
// what Qt's reader makes of the section.
TEST_P(AliasFileSection, ReadsEveryFieldAsQtsReaderDoes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("aliases.ini"));
    qputenv("ZYL_ALIASES", file.toUtf8());
    {
        // The inner block closes the file, which flushes it, before either reader opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The other alias comes first and has a path of its own, so a reader that took the first
        // section, or mixed the two, would return /x.
        out.write("[ANDER]\npath=/x\n\n" + GetParam().section);
    }
    const std::optional<AliasInfo> found = AliasFile::find(QStringLiteral("zyl08"));
    ASSERT_TRUE(found);
    QString group;
    // Finds the header as it is spelled in the file, since the test asks for "zyl08" and most
    // cases write "[ZYL08]". childGroups returns its list by value, so the loop may outlive the
    // temporary QSettings.
    for (const QString &name : QSettings(file, QSettings::IniFormat).childGroups())
        if (name.compare(QLatin1String("zyl08"), Qt::CaseInsensitive) == 0)
            group = name;
    const AliasInfo expected = readByQt(file, group);
    // The name must be the header's spelling, not the one asked for.
    EXPECT_EQ(found->name, group);
    EXPECT_EQ(found->driver, expected.driver);
    EXPECT_EQ(found->path, expected.path);
    EXPECT_EQ(found->database, expected.database);
    EXPECT_EQ(found->busyTimeoutMs, expected.busyTimeoutMs);
    EXPECT_EQ(found->host, expected.host);
    EXPECT_EQ(found->port, expected.port);
    EXPECT_EQ(found->user, expected.user);
}

// Some results are not what the text suggests, which is why Qt decides them. An unquoted comma
// makes QSettings return a list, and toString of a list of two is empty, so "/d/kopie, oud" gives
// no path. The escape in "/d/\x65" stands for the letter e and gives "/d/e".
const SectionCase sectionCases[] = {
    {"Plain", "[ZYL08]\ndriver=sqlite\npath=/d/Giften 2008\ndatabase=zyl08.sqlite\n"
              "busy_timeout_ms=700\n"},
    {"Server", "[ZYL08]\ndriver=postgresql\nhost=db.kantoor.lan\nport=5432\ndatabase=zyl08\n"
               "user=giften\n"},
    {"WindowsPath", "[ZYL08]\npath=C:/Zyl/Z2008/DataBase\ndatabase=zyl08.sqlite\n"},
    {"EmptyValue", "[ZYL08]\npath=\ndatabase=zyl08.sqlite\n"},
    {"Defaults", "[ZYL08]\ndatabase=zyl08.sqlite\n"},
    {"SpacesAroundTheValue", "[ZYL08]\npath =  /d  \ndatabase=zyl08.sqlite\n"},
    {"QuotedValue", "[ZYL08]\npath=\"/d/Giften \\\"2008\\\"; kopie\"\ndatabase=zyl08.sqlite\n"},
    {"CommaInTheValue", "[ZYL08]\npath=/d/kopie, oud\ndatabase=zyl08.sqlite\n"},
    {"EscapedValue", "[ZYL08]\npath=/d/\\x65\ndatabase=zyl08.sqlite\n"},
    {"PercentInTheValue", "[ZYL08]\npath=/d/100%20\ndatabase=zyl08.sqlite\n"},
    {"CarriageReturns", "[ZYL08]\r\npath=/d\r\ndatabase=zyl08.sqlite\r\n"},
    {"KeyInCapitals", "[ZYL08]\nPath=/d\npath=/e\ndatabase=zyl08.sqlite\n"},
    {"KeyTwice", "[ZYL08]\npath=/d\npath=/e\ndatabase=zyl08.sqlite\n"},
    {"OtherKey", "[ZYL08]\nopmerking=kantoor\npath=/d\ndatabase=zyl08.sqlite\n"},
    {"TimeoutNotANumber", "[ZYL08]\npath=/d\nbusy_timeout_ms=lang\n"},
    {"TimeoutWithAFraction", "[ZYL08]\npath=/d\nbusy_timeout_ms=12.5\nport=-3\n"},
    {"CommentLine", "[ZYL08]\n; kantoor\npath=/d\n# oud\ndatabase=zyl08.sqlite\n"},
    {"VariantValue", "[ZYL08]\npath=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\ndatabase=z\n"},
    {"NameInOtherCase", "[zyl08]\npath=/d\ndatabase=zyl08.sqlite\n"},
};

INSTANTIATE_TEST_SUITE_P(AliasFile, AliasFileSection, testing::ValuesIn(sectionCases),
                         caseName<SectionCase>);
