/*
 * Reads an exported registry text into a sorted map from key path to values, keeping what lies
 * under HKEY_CURRENT_USER. parse brings the bytes to UTF-8, splits them into lines and applies
 * them in file order: a key line sets m_current, and the value lines after it write there. Lines
 * that cannot be read are skipped without an error. Paths are stored without the hive name and in
 * lower case, and lookups normalise theirs the same way. Finding and deleting subkeys relies on
 * the map's order.
 */
#include "platform/os/RegFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>

namespace {

constexpr QByteArrayView HiveRoot = "HKEY_CURRENT_USER";

bool isAscii(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<uchar>(c) >= 0x80; });
}

// The text in UTF-8: the bytes themselves, shared, where they already are (UTF-8 files and
// ASCII ones), so a large file is not copied whole.
QByteArray utf8Text(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return QString(utf16(QByteArrayView(bytes).sliced(2))).toUtf8();
    }
    // Each byte of such a file becomes the character of the same number, so 0xE9 is é. A file that
    // opens with a UTF-8 byte order mark does not match here and is kept as it is.
    if (bytes.startsWith("REGEDIT4") && !isAscii(bytes))
        return QString::fromLatin1(bytes).toUtf8();
    return bytes;
}

// The physical lines of a text, each ended by CR LF, CR or LF.
class Lines
{
public:
    // Holds a view, so the text must outlive this object and the lines it returns.
    explicit Lines(QByteArrayView text)
        : m_text(text)
    {
    }
    // Past the size rather than at it: a text ending in a line break yields one last empty line,
    // and an empty text yields one line. next() must not be called once this is true.
    bool atEnd() const { return m_pos > m_text.size(); }
    QByteArrayView next()
    {
        qsizetype end = m_pos;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        const QByteArrayView line = m_text.sliced(m_pos, end - m_pos);
        const bool crLf = end + 1 < m_text.size() && m_text[end] == '\r' && m_text[end + 1] == '\n';
        // At the end of the text this steps one past it, which is what atEnd tests. In "a\r\nb"
        // the position goes from 0 to 3 to 5, with size 4.
        m_pos = end + (crLf ? 2 : 1);
        return line;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

bool isHeader(QByteArrayView line)
{
    const QByteArrayView header = line.trimmed();
    return header == "REGEDIT4" || header == "Windows Registry Editor Version 5.00";
}

// Reads a double-quoted text at pos, where \x stands for x; pos ends after the closing quote.
bool readQuoted(const QString &line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        // Steps over the backslash so that the next character is taken literally, even a quote; a
        // backslash with nothing after it makes the text unreadable.
        if (c == QLatin1Char('\\') && ++pos == line.size())
            return false;
        out += line[pos];
    }
    return false;
}

// The value's name ("" for @) and the position after the '=' that follows it.
std::optional<std::pair<QString, qsizetype>> readName(const QString &line)
{
    QString name;
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@')))
        pos = 1;
    else if (!readQuoted(line, pos, name))
        return std::nullopt;
    // For "Path"=1, quotes included, the name ends at position 6, where the '=' is, and 7 is
    // returned.
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    return std::pair(name, pos + 1);
}

bool isHexDigits(QStringView text, qsizetype maxLength)
{
    // The length limit keeps the later toUInt within range: 2 digits fit a byte, 8 fit 32 bits.
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() && !QStringView(u"abcdefABCDEF").contains(c))
            return false;
    }
    return true;
}

std::optional<QByteArray> hexBytes(QStringView text)
{
    QByteArray bytes;
    if (text.trimmed().isEmpty())
        return bytes;
    QList<QStringView> tokens = text.split(QLatin1Char(','));
    // One trailing comma is accepted, so "01,02," is two bytes. An empty place in the middle, as
    // in "01,,02", rejects the whole value.
    if (tokens.last().trimmed().isEmpty())
        tokens.removeLast();
    for (const QStringView token : tokens) {
        const QStringView digits = token.trimmed();
        if (!isHexDigits(digits, 2))
            return std::nullopt;
        bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
    }
    return bytes;
}

// Lowest byte first: 0x12345678 becomes 78 56 34 12.
QByteArray littleEndian(quint32 number)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((number >> shift) & 0xFF));
    return bytes;
}

std::optional<RegValue> stringValue(const QString &data)
{
    qsizetype pos = 0;
    QString text;
    // Text left over after the closing quote makes the value invalid.
    if (!readQuoted(data, pos, text) || pos != data.size())
        return std::nullopt;
    // The terminating null is part of the stored data: "ab" becomes 6 bytes.
    text.append(QChar(0));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    return RegValue{RegValue::String, utf16(text)};
}

std::optional<RegValue> dwordValue(QStringView digits)
{
    // Fewer than 8 digits will do: "1f" becomes 1F 00 00 00.
    if (!isHexDigits(digits, 8))
        return std::nullopt;
    return RegValue{RegValue::DWord, littleEndian(digits.toUInt(nullptr, 16))};
}

// "hex:bytes" (binary) or "hex(N):bytes" (type N, in hex).
std::optional<RegValue> hexValue(QStringView data)
{
    quint32 type = RegValue::Binary;
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        // In "hex(7):41,00" the ")" is at 5, so the type is the "7" from position 4 and the bytes
        // start at 7.
        const qsizetype close = data.indexOf(u"):");
        if (close < 0 || !isHexDigits(data.mid(4, close - 4), 8))
            return std::nullopt;
        type = data.mid(4, close - 4).toUInt(nullptr, 16);
        data = data.mid(close + 2);
    } else if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        data = data.mid(4);
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = hexBytes(data);
    if (!bytes)
        return std::nullopt;
    return RegValue{type, *bytes};
}

// The first characters of the data decide its type; a form that none of the readers knows ends as
// nullopt in hexValue.
std::optional<RegValue> parsedValue(const QString &data)
{
    if (data.startsWith(QLatin1Char('"')))
        return stringValue(data);
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive))
        return dwordValue(QStringView(data).mid(6).trimmed());
    return hexValue(data);
}

bool isHexValueLine(const QString &line)
{
    // Looks at the data after the '=', so a quoted text that ends in a backslash does not swallow
    // the next line.
    const auto name = readName(line);
    return name
           && QStringView(line).mid(name->second).trimmed().startsWith(u"hex", Qt::CaseInsensitive);
}

} // namespace

RegFile RegFile::parse(const QByteArray &bytes)
{
    RegFile file;
    // Kept in a local because Lines only views it.
    const QByteArray text = utf8Text(bytes);
    Lines lines(QByteArrayView(text).sliced(text.startsWith("\xEF\xBB\xBF") ? 3 : 0));
    // Without a known header the result is empty, whatever follows.
    if (!isHeader(lines.next()))
        return file;
    while (!lines.atEnd()) {
        const QByteArrayView line = lines.next().trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            file.readKeyLine(line);
            continue;
        }
        QString value = QString::fromUtf8(line);
        // Only hex data is continued on the next line, after a trailing backslash.
        if (isHexValueLine(value)) {
            // Joins "hex:01,\" and an indented "02" into "hex:01,02"; trimming the next line also
            // leaves its own backslash last, so the loop can go on.
            while (value.endsWith(QLatin1Char('\\')) && !lines.atEnd()) {
                value.chop(1);
                value += QString::fromUtf8(lines.next().trimmed());
            }
        }
        file.readValueLine(value);
    }
    return file;
}

RegFile RegFile::load(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as one without a header.
    if (!file.open(QIODevice::ReadOnly))
        return RegFile();
    return parse(file.readAll());
}

QString RegFile::location()
{
    // The environment variable, when not empty, replaces the default place.
    const QString path = qEnvironmentVariable("ZYL_HKCU");
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zyl/HKCU.reg");
}

const RegFile::Values *RegFile::key(const QString &path) const
{
    // Null when the key does not exist. Otherwise the pointer may refer into this object's map, so
    // it must not outlive it.
    return findKey(normalizedPath(path.toUtf8()));
}

QByteArray RegFile::normalizedPath(QByteArrayView path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path[begin] == '\\')
        ++begin;
    while (end > begin && path[end - 1] == '\\')
        --end;
    path = path.sliced(begin, end - begin);
    // Byte-wise lowering handles ASCII letters alone, so other paths go through QString.
    // "\Software\Zyl\" becomes "software\zyl".
    if (isAscii(path))
        return path.toByteArray().toLower();
    return QString::fromUtf8(path).toLower().toUtf8();
}

void RegFile::readKeyLine(QByteArrayView line)
{
    // Cleared first, so that values under a rejected or deleted key are dropped instead of landing
    // in the key before it, and no pointer to an erased entry remains.
    m_current = nullptr;
    if (!line.endsWith(']'))
        return;
    QByteArrayView path = line.sliced(1, line.size() - 2).trimmed();
    const bool deletion = path.startsWith('-');
    if (deletion)
        path = path.sliced(1);
    const qsizetype slash = path.indexOf('\\');
    // Compares the whole first part of the path, so a longer name that merely begins like the hive
    // does not match.
    if (path.first(slash < 0 ? path.size() : slash).compare(HiveRoot, Qt::CaseInsensitive) != 0)
        return;
    QByteArray key = slash < 0 ? QByteArray() : normalizedPath(path.sliced(slash));
    if (deletion)
        deleteKey(key);
    else
        m_current = &m_keys.try_emplace(std::move(key)).first->second;
}

void RegFile::readValueLine(const QString &line)
{
    const auto name = readName(line);
    if (!m_current || !name)
        return;
    const QString data = line.mid(name->second).trimmed();
    Values &values = *m_current;
    // Names differing only in case are one value, and the later line wins.
    const QString valueName = name->first.toLower();
    if (data == QLatin1String("-")) {
        values.remove(valueName);
        return;
    }
    // Data that cannot be read leaves an earlier value of that name as it was.
    if (const std::optional<RegValue> value = parsedValue(data))
        values.insert(valueName, *value);
}

// A key without an entry of its own exists when a key below it does.
const RegFile::Values *RegFile::findKey(const QByteArray &path) const
{
    // Static, so the pointer returned for a key without its own entry stays valid.
    static const Values none;
    const auto found = m_keys.find(path);
    if (found != m_keys.end())
        return &found->second;
    return hasSubkeys(path) ? &none : nullptr;
}

bool RegFile::hasSubkeys(const QByteArray &path) const
{
    // The separator keeps "ab" from counting as a subkey of "a". Sorted order puts keys with this
    // prefix together, so testing the first one not below it is enough.
    const QByteArray prefix = path + '\\';
    const auto below = m_keys.lower_bound(prefix);
    return below != m_keys.end() && below->first.startsWith(prefix);
}

// The key above stays, as the registry keeps it, though nothing below it is left.
void RegFile::deleteKey(const QByteArray &path)
{
    if (path.isEmpty())
        return; // the hive's root cannot be deleted
    const qsizetype slash = path.lastIndexOf('\\');
    const QByteArray parent = slash < 0 ? QByteArray() : path.left(slash);
    // Without this check the last line would create a parent that did not exist.
    if (!findKey(parent))
        return;
    m_keys.erase(path);
    const QByteArray prefix = path + '\\';
    auto below = m_keys.lower_bound(prefix);
    while (below != m_keys.end() && below->first.startsWith(prefix))
        below = m_keys.erase(below);
    // A parent known only through the keys just erased gets an entry of its own; one that has an
    // entry keeps its values.
    m_keys.try_emplace(parent);
}
