#pragma once

#include "platform/db/EngineError.h"

#include <QString>

struct AliasInfo;

// Opens an alias's database as a Qt SQL connection of the given name, set up the way the
// engine writes: on SQLite a file checked page by page, in WAL mode with full syncs (read-only
// when its write bits are off); on PostgreSQL with the server's own login mechanisms. Throws
// EngineError and leaves no connection of that name behind.
class DatabaseOpener
{
public:
    static void openSqlite(const AliasInfo &alias, const QString &connectionName);
    static void openPostgresql(const AliasInfo &alias, const QString &connectionName);
    // The error of a database that cannot be opened, or proved damaged once open.
    static EngineError notOpened(const QString &aliasName, const QString &cause);
};
