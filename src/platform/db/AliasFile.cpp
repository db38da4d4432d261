#include "platform/db/AliasFile.h"

#include "platform/WholeFile.h"
#include "platform/db/EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

QString AliasInfo::databaseFile() const
{
    return QFileInfo(database).isAbsolute() ? database : QDir(path).filePath(database);
}

QString AliasFile::location()
{
    const QString fromEnv = qEnvironmentVariable("ZYL_ALIASES");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Zyl/aliases.ini"));
}

namespace {

// The file's text; empty when there is no file. Throws when it is there but cannot be read:
// it is not taken for an empty one and never written over.
QByteArray readText(const QString &file)
{
    if (!QFileInfo::exists(file))
        return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || QFileInfo(file).isDir())
        throw EngineError(
            QFileInfo(file).isDir()
                ? QStringLiteral("Aliasbestand %1 niet te lezen: een map").arg(file)
                : QStringLiteral("Aliasbestand %1 niet te lezen\n%2").arg(file, in.errorString()));
    return in.readAll();
}

// The alias's section as Qt writes it, escapes included.
QByteArray sectionText(const AliasInfo &alias)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("alias.ini"));
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(alias.name);
        ini.setValue(QStringLiteral("driver"), alias.driver);
        ini.setValue(QStringLiteral("path"), alias.path);
        ini.setValue(QStringLiteral("database"), alias.database);
        ini.setValue(QStringLiteral("busy_timeout_ms"), alias.busyTimeoutMs);
        const QList<std::pair<QString, QVariant>> server = {{QStringLiteral("host"), alias.host},
                                                            {QStringLiteral("port"),
                                                             alias.port ? QVariant(alias.port)
                                                                        : QVariant()},
                                                            {QStringLiteral("user"), alias.user}};
        for (const auto &[key, value] : server)
            if (!value.toString().isEmpty())
                ini.setValue(key, value);
        ini.endGroup();
    }
    return readText(file);
}

// Every line that begins with "[" starts a section, readable or not: a section is its header
// line and the lines up to the next one. Its name is what stands between "[" and the first
// "]" (empty when there is none), matched without regard to case.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray header = line.trimmed();
    if (!header.startsWith('['))
        return std::nullopt;
    const qsizetype close = header.indexOf(']');
    return close < 0 ? QByteArray() : header.mid(1, close - 1).trimmed();
}

// A name Qt writes in a header as it is: letters, digits, "_", "-" and "." only, and not the
// one it keeps for keys outside any section.
bool isPlainName(const QString &name)
{
    const auto plain = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
               || c == u'_' || c == u'-' || c == u'.';
    };
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), plain)
           && name.compare(QLatin1String("general"), Qt::CaseInsensitive) != 0;
}

// The alias's name as it stands in its section header, escapes included; as it is where
// the temporary folder cannot be written. Any other name is written the way Qt writes it, in
// a temporary file that Qt syncs to disk: too slow for the alias every call looks up.
QByteArray headerName(const QString &alias)
{
    if (isPlainName(alias))
        return alias.toUtf8();
    return sectionName(sectionText(AliasInfo{alias, {}, {}, {}}).split('\n').constFirst())
        .value_or(alias.toUtf8());
}

// The lines of the text without the named sections (each header up to the next header).
QByteArrayList withoutSection(const QByteArray &text, const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    QByteArrayList kept;
    bool inSection = false;
    for (const QByteArray &line : text.split('\n')) {
        if (const std::optional<QByteArray> header = sectionName(line))
            inSection = header->toLower() == lower;
        if (!inSection)
            kept.append(line);
    }
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return kept;
}

// The last section of that name, under a header of its own, without the lines above it: a
// stray quote or backslash elsewhere cannot carry the reader into it or past it.
QByteArray lastSection(const QByteArray &text, const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    QByteArrayList lines;
    bool inSection = false;
    for (const QByteArray &line : text.split('\n')) {
        if (const std::optional<QByteArray> header = sectionName(line)) {
            inSection = header->toLower() == lower;
            if (inSection)
                lines = {'[' + *header + ']'};
        } else if (inSection) {
            lines.append(line);
        }
    }
    return lines.join('\n');
}

// A value Qt's reader takes as it stands: no quotes, escapes, lists, comments or types.
bool isPlainValue(const QByteArray &value)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == '.' || c == '/' || c == ':' || c == ' ';
    };
    return value == value.trimmed() && std::all_of(value.begin(), value.end(), plain);
}

bool isNumber(const QByteArray &value)
{
    return !value.isEmpty() && value.size() <= 9
           && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The alias of a section of plain lines, the alias's own keys once each, read without Qt's
// reader (which reads only files: one written and removed again at every call). Anything
// else, nullopt: it goes to Qt's reader.
std::optional<AliasInfo> plainAlias(const QByteArray &section)
{
    static const QList<QByteArray> keys = {"driver", "path", "database", "busy_timeout_ms",
                                           "host",   "port", "user"};
    const QByteArrayList lines = section.split('\n');
    const QByteArray name = sectionName(lines.constFirst()).value_or(QByteArray());
    if (!isPlainName(QString::fromLatin1(name)))
        return std::nullopt;
    QHash<QByteArray, QByteArray> values;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (equals < 0 || !keys.contains(key) || values.contains(key) || !isPlainValue(value))
            return std::nullopt;
        values.insert(key, value);
    }
    for (const char *number : {"busy_timeout_ms", "port"})
        if (values.contains(number) && !isNumber(values.value(number)))
            return std::nullopt;
    if (values.isEmpty())
        return std::nullopt;
    const auto text = [&values](const char *key, const QString &otherwise = {}) {
        return values.contains(key) ? QString::fromLatin1(values.value(key)) : otherwise;
    };
    AliasInfo info;
    info.name = QString::fromLatin1(name);
    info.driver = text("driver", QStringLiteral("sqlite"));
    info.path = text("path");
    info.database = text("database");
    info.busyTimeoutMs = text("busy_timeout_ms", QStringLiteral("5000")).toInt();
    info.host = text("host");
    info.port = text("port", QStringLiteral("0")).toInt();
    info.user = text("user");
    return info;
}

} // namespace

std::optional<AliasInfo> AliasFile::find(const QString &alias)
{
    const QByteArray section = lastSection(readText(location()), headerName(alias));
    if (section.isEmpty())
        return std::nullopt;
    if (std::optional<AliasInfo> plain = plainAlias(section))
        return plain;
    // Only that section goes to Qt's reader.
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("alias.ini")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(section) != section.size() || !copy.flush())
        throw EngineError(
            QStringLiteral("Aliasbestand %1 niet te lezen\n%2").arg(location(), copy.errorString()));
    copy.close();
    QSettings ini(copy.fileName(), QSettings::IniFormat);
    for (const QString &group : ini.childGroups()) {
        ini.beginGroup(group);
        AliasInfo info;
        info.name = group;
        info.driver = ini.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString();
        info.path = ini.value(QStringLiteral("path")).toString();
        info.database = ini.value(QStringLiteral("database")).toString();
        info.busyTimeoutMs = ini.value(QStringLiteral("busy_timeout_ms"), 5000).toInt();
        info.host = ini.value(QStringLiteral("host")).toString();
        info.port = ini.value(QStringLiteral("port"), 0).toInt();
        info.user = ini.value(QStringLiteral("user")).toString();
        return info;
    }
    return std::nullopt;
}

void AliasFile::write(const AliasInfo &alias)
{
    const QString file = location();
    const QByteArray section = sectionText(alias).trimmed();
    // Made in the temporary folder, which may be full too: never a file without the alias.
    if (sectionName(section).value_or(QByteArray()).isEmpty())
        throw EngineError(
            WholeFile::failureText(file, QStringLiteral("Tijdelijk bestand niet te schrijven in ")
                                             + QDir::tempPath()));
    QByteArrayList lines = withoutSection(readText(file), *sectionName(section));
    if (!lines.isEmpty())
        lines.append(QByteArray());
    lines.append(section);
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString error = WholeFile::write(file, lines.join('\n') + '\n');
    if (!error.isEmpty())
        throw EngineError(WholeFile::failureText(file, error));
}
