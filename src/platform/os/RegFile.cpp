#include "platform/os/RegFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <vector>

namespace {

const QString HiveRoot = QStringLiteral("HKEY_CURRENT_USER");

QString decoded(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("REGEDIT4"))
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

QStringList physicalLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

bool isHeader(const QString &line)
{
    const QString header = line.trimmed();
    return header == QLatin1String("REGEDIT4")
           || header == QLatin1String("Windows Registry Editor Version 5.00");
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
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    return std::pair(name, pos + 1);
}

bool isHexDigits(QStringView text, qsizetype maxLength)
{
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
    if (!readQuoted(data, pos, text) || pos != data.size())
        return std::nullopt;
    text.append(QChar(0));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    return RegValue{RegValue::String, utf16(text)};
}

std::optional<RegValue> dwordValue(QStringView digits)
{
    if (!isHexDigits(digits, 8))
        return std::nullopt;
    return RegValue{RegValue::DWord, littleEndian(digits.toUInt(nullptr, 16))};
}

// "hex:bytes" (binary) or "hex(N):bytes" (type N, in hex).
std::optional<RegValue> hexValue(QStringView data)
{
    quint32 type = RegValue::Binary;
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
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
    const auto name = readName(line);
    return name
           && QStringView(line).mid(name->second).trimmed().startsWith(u"hex",
                                                                       Qt::CaseInsensitive);
}

} // namespace

RegFile RegFile::parse(const QByteArray &bytes)
{
    RegFile file;
    const QStringList lines = physicalLines(decoded(bytes));
    if (!isHeader(lines.first()))
        return file;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        // Only hex data is continued on the next line, after a trailing backslash.
        if (isHexValueLine(line)) {
            while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                line.chop(1);
                line += lines[++i].trimmed();
            }
        }
        file.readLine(line);
    }
    return file;
}

RegFile RegFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RegFile();
    return parse(file.readAll());
}

QString RegFile::location()
{
    const QString path = qEnvironmentVariable("ZYL_HKCU");
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zyl/HKCU.reg");
}

const RegFile::Values *RegFile::key(const QString &path) const
{
    const Key *found = findKey(normalizedPath(path));
    return found ? &found->values : nullptr;
}

QString RegFile::normalizedPath(QString path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path[begin] == QLatin1Char('\\'))
        ++begin;
    while (end > begin && path[end - 1] == QLatin1Char('\\'))
        --end;
    return path.mid(begin, end - begin).toLower();
}

// Frees the subtree level by level: a deep key would exhaust the stack freed recursively.
RegFile::Key::~Key()
{
    std::vector<std::unique_ptr<Key>> pending;
    const auto release = [&](Key &key) {
        for (auto &entry : key.subkeys)
            pending.push_back(std::move(entry.second));
        key.subkeys.clear();
    };
    release(*this);
    while (!pending.empty()) {
        const std::unique_ptr<Key> key = std::move(pending.back());
        pending.pop_back();
        release(*key);
    }
}

void RegFile::readLine(const QString &line)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
        return;
    if (line.startsWith(QLatin1Char('[')))
        readKeyLine(line);
    else
        readValueLine(line);
}

void RegFile::readKeyLine(const QString &line)
{
    m_current = nullptr;
    if (!line.endsWith(QLatin1Char(']')))
        return;
    QString path = line.mid(1, line.size() - 2).trimmed();
    const bool deletion = path.startsWith(QLatin1Char('-'));
    if (deletion)
        path.remove(0, 1);
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    if (path.left(slash).compare(HiveRoot, Qt::CaseInsensitive) != 0)
        return;
    path = slash < 0 ? QString() : normalizedPath(path.mid(slash));
    if (deletion)
        deleteKey(path);
    else
        m_current = addKey(path);
}

void RegFile::readValueLine(const QString &line)
{
    const auto name = readName(line);
    if (!m_current || !name)
        return;
    const QString data = line.mid(name->second).trimmed();
    Values &values = m_current->values;
    const QString valueName = name->first.toLower();
    if (data == QLatin1String("-")) {
        values.remove(valueName);
        return;
    }
    if (const std::optional<RegValue> value = parsedValue(data))
        values.insert(valueName, *value);
}

RegFile::Key *RegFile::findKey(const QString &path) const
{
    Key *key = m_root.get();
    if (path.isEmpty())
        return key;
    for (const QStringView name : QStringView(path).split(QLatin1Char('\\'))) {
        const auto sub = key->subkeys.find(name.toString());
        if (sub == key->subkeys.end())
            return nullptr;
        key = sub->second.get();
    }
    return key;
}

RegFile::Key *RegFile::addKey(const QString &path)
{
    Key *key = m_root.get();
    if (path.isEmpty())
        return key;
    for (const QStringView name : QStringView(path).split(QLatin1Char('\\'))) {
        std::unique_ptr<Key> &sub = key->subkeys[name.toString()];
        if (!sub)
            sub = std::make_unique<Key>();
        key = sub.get();
    }
    return key;
}

void RegFile::deleteKey(const QString &path)
{
    if (path.isEmpty())
        return; // the hive's root cannot be deleted
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    Key *parent = findKey(slash < 0 ? QString() : path.left(slash));
    if (parent)
        parent->subkeys.erase(path.mid(slash + 1));
}
