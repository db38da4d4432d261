#pragma once

#include <QString>
#include <optional>

// One database alias: which driver, the alias's directory and the database in it.
struct AliasInfo
{
    QString name;
    QString driver;   // "sqlite"
    QString path;     // the alias's directory
    QString database; // the database file, relative to path unless absolute
    int busyTimeoutMs = 5000;

    QString databaseFile() const;
};

// The alias file: INI, one section per alias. Found through $ZYL_ALIASES, else
// <user config>/Zyl/aliases.ini.
class AliasFile
{
public:
    static QString location();
    // The alias of that name (matched without regard to case), if the file has it.
    static std::optional<AliasInfo> find(const QString &alias);
    // Writes (or replaces) one alias section in the file at location().
    static void write(const AliasInfo &alias);
};
