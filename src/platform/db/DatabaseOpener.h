#pragma once

#include <QString>

struct AliasInfo;

// Opens an alias's database as a Qt SQL connection of the given name, set up the way the
// engine writes: on SQLite a sound file in WAL mode with full syncs (read-only when its write
// bits are off); on PostgreSQL with the server's own login mechanisms. Throws EngineError and
// leaves no connection of that name behind.
class DatabaseOpener
{
public:
    static void openSqlite(const AliasInfo &alias, const QString &connectionName);
    static void openPostgresql(const AliasInfo &alias, const QString &connectionName);
};
