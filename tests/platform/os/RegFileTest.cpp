/*
 * Parses small registry exports held in memory and checks which keys and values come out. One
 * table covers single value lines, good and bad; the other tests cover encodings, the header,
 * parent keys, deletions, and the cost of very deep or very many keys. They share two helpers:
 * valueIn() looks a value up, and utf16String() builds the bytes a string value must hold.
 */
#include "platform/os/RegFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>

namespace {

// String values are expected as UTF-16LE with a closing two-byte NUL and no byte order mark, so
// "d" is 64 00 00 00.
QByteArray utf16String(const QString &text)
{
    QStringEncoder utf16(QStringConverter::Utf16LE);
    return utf16(text + QChar(0));
}

// A missing key and a missing name both give nullopt. Names are held in lower case, so the name is
// lowered here; key() disregards case by itself.
std::optional<RegValue> valueIn(const RegFile &file, const QString &key, const QString &name)
{
    const RegFile::Values *values = file.key(key);
    if (!values || !values->contains(name.toLower()))
        return std::nullopt;
    return values->value(name.toLower());
}

struct LineCase
{
    const char *what;
    const char *body; // after the version 5 header
    const char *key;
    const char *name;
    // Empty when the body must leave no value under this key and name, whether it was skipped,
    // deleted or put elsewhere.
    std::optional<RegValue> expected;
};

const QString WindowInfo = QStringLiteral("\\Software\\Zyl\\Z2008\\WindowInfo");

// Data with NULs carries an explicit length, as a bare literal would end at the first NUL. A dword
// is held least significant byte first, so 2a becomes 2a 00 00 00.
const LineCase lineCases[] = {
    {"dword", "[HKEY_CURRENT_USER\\A]\n\"n\"=dword:0000002a", "\\A", "n",
     RegValue{RegValue::DWord, QByteArray("\x2a\0\0\0", 4)}},
    {"short dword, any case", "[HKEY_CURRENT_USER\\A]\n\"n\"=DWORD:FF", "\\A", "n",
     RegValue{RegValue::DWord, QByteArray("\xff\0\0\0", 4)}},
    {"dword of nine digits is skipped", "[HKEY_CURRENT_USER\\A]\n\"n\"=dword:000000001", "\\A", "n",
     std::nullopt},
    {"string escapes", "[HKEY_CURRENT_USER\\A]\n\"a \\\"b\\\"\"=\"C:\\\\x \\\"y\\\"\"", "\\A",
     "a \"b\"", RegValue{RegValue::String, utf16String(QStringLiteral("C:\\x \"y\""))}},
    {"string with text after it is skipped", "[HKEY_CURRENT_USER\\A]\n\"n\"=\"x\" y", "\\A", "n",
     std::nullopt},
    {"unterminated string is skipped", "[HKEY_CURRENT_USER\\A]\n\"n\"=\"x", "\\A", "n",
     std::nullopt},
    {"default value", "[HKEY_CURRENT_USER\\A]\n@=\"d\"", "\\A", "",
     RegValue{RegValue::String, utf16String(QStringLiteral("d"))}},
    {"hex continued over lines", "[HKEY_CURRENT_USER\\A]\n\"n\"=hex:01,02,\\\n  03,\\\n  04", "\\A",
     "n", RegValue{RegValue::Binary, QByteArray("\1\2\3\4", 4)}},
    {"hex(N) keeps its type", "[HKEY_CURRENT_USER\\A]\n\"n\"=hex(b):01,00,00,00,00,00,00,00", "\\A",
     "n", RegValue{0xb, QByteArray("\1\0\0\0\0\0\0\0", 8)}},
    {"empty hex", "[HKEY_CURRENT_USER\\A]\n\"n\"=hex:", "\\A", "n",
     RegValue{RegValue::Binary, QByteArray()}},
    {"bad hex byte is skipped", "[HKEY_CURRENT_USER\\A]\n\"n\"=hex:01,xyz", "\\A", "n",
     std::nullopt},
    {"only hex data continues on the next line",
     "[HKEY_CURRENT_USER\\A]\n\"n\"=\"x\\\n\"m\"=dword:1", "\\A", "m",
     RegValue{RegValue::DWord, QByteArray("\1\0\0\0", 4)}},
    {"keys and names without regard to case", "[hkey_current_user\\SoftWare\\X]\n\"Left\"=dword:1",
     "\\software\\x", "LEFT", RegValue{RegValue::DWord, QByteArray("\1\0\0\0", 4)}},
    {"later value replaces earlier", "[HKEY_CURRENT_USER\\A]\n\"n\"=dword:1\n\"n\"=dword:2", "\\A",
     "n", RegValue{RegValue::DWord, QByteArray("\2\0\0\0", 4)}},
    {"value deleted", "[HKEY_CURRENT_USER\\A]\n\"n\"=dword:1\n\"n\"=-", "\\A", "n", std::nullopt},
    {"comment and unreadable lines skipped",
     "[HKEY_CURRENT_USER\\A]\n; \"n\"=dword:1\nnonsense\n\"n\"=\n\"m\"=dword:3", "\\A", "m",
     RegValue{RegValue::DWord, QByteArray("\3\0\0\0", 4)}},
    {"values of a broken key line go nowhere",
     "[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\B\n\"n\"=dword:1", "\\A", "n", std::nullopt},
    {"values of another hive go nowhere",
     "[HKEY_CURRENT_USER\\A]\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=dword:1", "\\A", "n", std::nullopt},
    {"value before any key goes nowhere", "\"n\"=dword:1\n[HKEY_CURRENT_USER\\A]", "\\A", "n",
     std::nullopt},
};

// GoogleTest finds this overload through the argument's namespace and prints the description
// instead of the struct's raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

class RegFileLines : public testing::TestWithParam<LineCase>
{
};

TEST_P(RegFileLines, ReadsTheValue)
{
    const LineCase &c = GetParam();
    // The header ends its lines with CR LF while the bodies use LF alone, so each multi-line case
    // also mixes the two line ends.
    const RegFile file = RegFile::parse(QByteArray("Windows Registry Editor Version 5.00\r\n\r\n")
                                        + c.body);
    const std::optional<RegValue> value = valueIn(file, QString::fromUtf8(c.key),
                                                  QString::fromUtf8(c.name));
    // Fatal on purpose: below this line both sides hold a value or neither does, so expected can
    // be dereferenced once value is known to be set.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.what;
    if (value) {
        EXPECT_EQ(value->type, c.expected->type) << c.what;
        // Hex text makes NULs and unprintable bytes visible in a failure message.
        EXPECT_EQ(value->data.toHex(), c.expected->data.toHex()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegFileLines, testing::ValuesIn(lineCases));

TEST(RegFile, ReadsEachEncodingOfTheHeaders)
{
    const auto file = [](const char *header, const QString &text) {
        return QString::fromLatin1(header)
               + QStringLiteral("\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"n\"=\"%1\"\r\n").arg(text);
    };
    // The euro sign is outside Latin-1, so it proves the version 5 texts are decoded as Unicode.
    // The REGEDIT4 case keeps to é, which is the single byte e9 there.
    const QString v5 = file("Windows Registry Editor Version 5.00", QStringLiteral("é€"));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"REGEDIT4, 8-bit", file("REGEDIT4", QStringLiteral("é")).toLatin1(), QStringLiteral("é")},
        {"version 5, UTF-16LE with BOM", QByteArray("\xff\xfe") + utf16(v5), QStringLiteral("é€")},
        {"version 5, UTF-8", v5.toUtf8(), QStringLiteral("é€")},
        {"version 5, UTF-8 with BOM", QByteArray("\xef\xbb\xbf") + v5.toUtf8(),
         QStringLiteral("é€")},
    };
    for (const auto &c : cases) {
        const std::optional<RegValue> value = valueIn(RegFile::parse(c.bytes), "\\A", "n");
        ASSERT_TRUE(value) << c.what;
        EXPECT_EQ(value->data.toHex(), utf16String(c.expected).toHex()) << c.what;
    }
}

TEST(RegFile, WithoutHeaderHoldsNoKeys)
{
    // The key and value lines are well formed, so only the absent header can make key() return
    // null.
    const RegFile file = RegFile::parse("[HKEY_CURRENT_USER\\A]\r\n\"n\"=dword:1\r\n");
    EXPECT_EQ(file.key("\\A"), nullptr);
}

TEST(RegFile, KeysExistWithTheKeysAboveThem)
{
    const RegFile file = RegFile::parse(
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Zyl\\Z2008\\WindowInfo]\n");
    // The empty path names the hive itself. The keys between it and WindowInfo exist although no
    // line lists them, and the shortened last name shows that names must match whole.
    EXPECT_NE(file.key(""), nullptr);
    EXPECT_NE(file.key("\\Software"), nullptr);
    EXPECT_NE(file.key("\\Software\\Zyl\\Z2008"), nullptr);
    EXPECT_NE(file.key(WindowInfo), nullptr);
    EXPECT_EQ(file.key("\\Software\\Zyl\\Z2008\\WindowInf"), nullptr);
}

TEST(RegFile, DeletingAKeyDeletesItsSubkeysOnly)
{
    // Z20070 starts with the text Z2007, so a deletion by bare text prefix would take it too. The
    // deletion line is in lower case to show that it matches without regard to case.
    const RegFile file = RegFile::parse("REGEDIT4\n"
                                        "[HKEY_CURRENT_USER\\Z\\Z2007\\WindowInfo]\n"
                                        "[HKEY_CURRENT_USER\\Z\\Z20070]\n"
                                        "[-hkey_current_user\\z\\z2007]\n");
    EXPECT_EQ(file.key("\\Z\\Z2007"), nullptr);
    EXPECT_EQ(file.key("\\Z\\Z2007\\WindowInfo"), nullptr);
    EXPECT_NE(file.key("\\Z\\Z20070"), nullptr);
    EXPECT_NE(file.key("\\Z"), nullptr);
}

// A megabyte of one key, 250 000 levels deep: each level is kept once, not every path above.
TEST(RegFile, KeepsADeepKeyWithItsValueAndDeletesItFromTheMiddle)
{
    QByteArray path;
    for (int level = 0; level < 250000; ++level)
        path += "\\k";
    const QByteArray deep = "REGEDIT4\n[HKEY_CURRENT_USER" + path + "]\n\"n\"=dword:7\n";
    const RegFile file = RegFile::parse(deep);
    const std::optional<RegValue> value = valueIn(file, QString::fromLatin1(path), "n");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data.toHex(), QByteArray("07000000"));
    // The path has 500 000 characters, two a level, so its half ends on a whole name: level 125
    // 000, a key no line names by itself.
    EXPECT_NE(file.key(QString::fromLatin1(path.left(path.size() / 2))), nullptr);

    // Deleting at level 2 must take all levels from there down, the value at the bottom included,
    // and leave the one above.
    const RegFile deleted = RegFile::parse(deep + "[-HKEY_CURRENT_USER\\k\\k]\n");
    EXPECT_EQ(valueIn(deleted, QString::fromLatin1(path), "n"), std::nullopt);
    EXPECT_EQ(deleted.key("\\k\\k"), nullptr);
    EXPECT_NE(deleted.key("\\k"), nullptr);
}

// What the parsed hive keeps of a 4 MB key two million levels deep: its path once, not a
// record per level.
TEST(RegFile, ADeepKeyTakesAboutTheMemoryOfItsPath)
{
    QByteArray deep = "REGEDIT4\n[HKEY_CURRENT_USER";
    while (deep.size() < (4 << 20))
        deep += "\\k";
    deep += "]\n\"n\"=dword:7\n";
    // Adds glibc's count of bytes in use on the heap to that of separately mapped blocks, where
    // large allocations usually go; one count alone could miss the path. The result is a double so
    // that a drop in use gives a negative number instead of wrapping.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    const double before = inUse();
    const RegFile file = RegFile::parse(deep);
    // Read while file is still alive, so this is what the result holds and not what parsing needed
    // on the way.
    const double kept = inUse() - before;
    // UTF-16 takes two bytes for each path character, one byte in the file, which leaves about one
    // more for everything else. At two characters a level the limit is 6 bytes a level, too little
    // for even one 64-bit pointer each.
    EXPECT_LE(kept, 3.0 * deep.size()) << kept / deep.size() << " bytes per byte of the file";
    EXPECT_NE(file.key(QStringLiteral("\\k\\k")), nullptr);
}

TEST(RegFile, ManyDeletionsLeaveTheKeysNotDeleted)
{
    QByteArray text = "REGEDIT4\n";
    const int keys = 20000;
    for (int k = 0; k < keys; ++k)
        text += "[HKEY_CURRENT_USER\\A\\K" + QByteArray::number(k)
                + "]\n\"n\"=dword:" + QByteArray::number(k % 256, 16) + "\n";
    // Deletes the even keys one line at a time, after all have been created. Neighbours share
    // leading digits: K10 goes, but K101 must stay.
    for (int k = 0; k < keys; k += 2)
        text += "[-HKEY_CURRENT_USER\\A\\K" + QByteArray::number(k) + "]\n";
    const RegFile file = RegFile::parse(text);
    for (int k = 0; k < keys; ++k) {
        const QString key = QStringLiteral("\\A\\K%1").arg(k);
        ASSERT_EQ(file.key(key) != nullptr, k % 2 == 1) << key.toStdString();
    }
    // 19999 % 256 is 31, written as dword:1f, so a surviving key also keeps its own value.
    EXPECT_EQ(valueIn(file, "\\A\\K19999", "n")->data.toHex(), QByteArray("1f000000"));
}

} // namespace
