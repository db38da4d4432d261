#include "platform/db/AliasFile.h"

#include "platform/WholeFile.h"
#include "platform/db/EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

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
        throw EngineError(QStringLiteral("Aliasbestand %1 niet te lezen: %2")
                              .arg(file, QFileInfo(file).isDir() ? QStringLiteral("een map")
                                                                 : in.errorString()));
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
        const QList<std::pair<QString, QVariant>> server = {
            {QStringLiteral("host"), alias.host},
            {QStringLiteral("port"), alias.port ? QVariant(alias.port) : QVariant()},
            {QStringLiteral("user"), alias.user}};
        for (const auto &[key, value] : server)
            if (!value.toString().isEmpty())
                ini.setValue(key, value);
        ini.endGroup();
    }
    return readText(file);
}

bool isSectionHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

// The lines of the text without the named section (its header up to the next header).
QByteArrayList withoutSection(const QByteArray &text, const QString &name)
{
    const QByteArray header = '[' + name.toUtf8().toLower() + ']';
    QByteArrayList kept;
    bool inSection = false;
    for (const QByteArray &line : text.split('\n')) {
        if (isSectionHeader(line))
            inSection = line.trimmed().toLower() == header;
        if (!inSection)
            kept.append(line);
    }
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return kept;
}

} // namespace

std::optional<AliasInfo> AliasFile::find(const QString &alias)
{
    if (readText(location()).isEmpty())
        return std::nullopt;
    QSettings ini(location(), QSettings::IniFormat);
    const QStringList groups = ini.childGroups();
    for (const QString &group : groups) {
        if (group.compare(alias, Qt::CaseInsensitive) != 0)
            continue;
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
    QByteArrayList lines = withoutSection(readText(file), alias.name);
    if (!lines.isEmpty())
        lines.append(QByteArray());
    lines.append(sectionText(alias).trimmed());
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString error = WholeFile::write(file, lines.join('\n') + '\n');
    if (!error.isEmpty())
        throw EngineError(WholeFile::failureText(file, error));
}
