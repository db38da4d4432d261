#pragma once

#include "platform/db/SqlDialect.h"
#include "platform/db/TableDef.h"

#include <QSqlDatabase>

#include <QString>

// Creates the return's tables the way the host does, each with one field of the host's own
// that the module never declares.
class SchemaHelper
{
public:
    static QString hostFieldName();
    // A new SQLite database with the six tables and their named indexes; throws EngineError.
    static void createDatabase(const QString &file);
    // The six tables and their named indexes in an open database, in one transaction;
    // throws EngineError.
    static void createTables(QSqlDatabase db, const SqlDialect &dialect);
    static QStringList createStatements(const TableDef &table, const SqlDialect &dialect);
};
