#pragma once

#include <QString>
#include <optional>

// One database alias: which driver, and for "sqlite" the alias's directory and the database
// file in it, for "postgresql" the server (host, port), the database name and the user. No
// password: the server's client library finds it (password file, service file, environment).
struct AliasInfo
{
    QString name;
    QString driver;   // "sqlite" or "postgresql"
    QString path;     // the alias's directory
    QString database; // the database file, relative to path unless absolute; or its name
    int busyTimeoutMs = 5000;
    QString host{}; // a host name or the folder of the server's socket
    int port = 0;   // 0: the client library's default
    QString user{};

    QString databaseFile() const;
};

// The alias file: INI, one section per alias. Found through $ZYL_ALIASES, else
// <user config>/Zyl/aliases.ini.
class AliasFile
{
public:
    static QString location();
    // The alias of that name (matched without regard to case), if the file has it. Throws
    // EngineError when the file is there but cannot be read.
    static std::optional<AliasInfo> find(const QString &alias);
    // Writes (or replaces) one alias section in the file at location(), keeping every other
    // line as it was. Throws EngineError, leaving the file as it was, when it cannot be read
    // or written.
    static void write(const AliasInfo &alias);
};
