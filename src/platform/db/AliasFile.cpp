#include "platform/db/AliasFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

std::optional<AliasInfo> AliasFile::find(const QString &alias)
{
    if (!QFileInfo::exists(location()))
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
    QDir().mkpath(QFileInfo(location()).absolutePath());
    QSettings ini(location(), QSettings::IniFormat);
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
    ini.sync();
}
