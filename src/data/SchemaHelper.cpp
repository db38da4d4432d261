/*
 * Turns the module's table descriptions into SQL and runs it, either on a new SQLite file or on a
 * connection the caller has open. createDatabase opens the file under a connection name of its own
 * and passes it to createTables, which executes what createStatements returns for each table. An
 * engine failure surfaces as an EngineError.
 */
#include "data/SchemaHelper.h"

#include "data/GiftTables.h"
#include "platform/db/EngineError.h"
#include "platform/db/TableName.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QString SchemaHelper::hostFieldName()
{
    return QStringLiteral("HOST_NOTITIE");
}

QStringList SchemaHelper::createStatements(const TableDef &table, const SqlDialect &dialect)
{
    // Names go through the dialect's stored form before quoting, for columns and index fields
    // alike, so both refer to the same column.
    const auto quoted = [&](const QString &name) {
        return SqlDialect::quoteIdentifier(dialect.storedName(name));
    };
    const QString name = TableName::stored(table.name);
    QStringList columns;
    for (const FieldDef &f : table.storedFields())
        columns.append(quoted(f.name) + QLatin1Char(' ') + dialect.columnType(f.kind));
    columns.append(quoted(hostFieldName()) + QLatin1Char(' ') + dialect.columnType(FieldKind::Text));
    // The table comes first because its indexes need it. Pga_GiftenAlg, for example, gives two
    // statements: a table of four columns, the host's included, and one index on ID.
    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), columns.join(QLatin1String(", ")))};
    for (const IndexDef &index : table.indexes) {
        QStringList cols;
        for (const QString &c : index.fields)
            cols.append(quoted(c));
        const QString indexName = SqlDialect::indexName(name, index.name);
        statements.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(SqlDialect::quoteIdentifier(indexName), quoted(name),
                                   cols.join(QLatin1String(", "))));
    }
    return statements;
}

void SchemaHelper::createTables(QSqlDatabase db, const SqlDialect &dialect)
{
    QSqlQuery q(db);
    db.transaction();
    for (const TableDef &table : GiftTables::all())
        for (const QString &sql : createStatements(table, dialect))
            if (!q.exec(sql)) {
                // The error text is taken before the rollback, which could replace the
                // connection's state.
                const QString error = q.lastError().text();
                db.rollback();
                throw EngineError(error + QStringLiteral(": ") + sql);
            }
    db.commit();
}

void SchemaHelper::createDatabase(const QString &file)
{
    // A unique name keeps this connection from replacing another one registered with Qt.
    const QString connectionName = QStringLiteral("schema-helper-")
                                   + QUuid::createUuid().toString();
    {
        // The inner block ends the life of this handle before removeDatabase, which needs every
        // use of the connection to be gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (!db.open())
            throw EngineError(db.lastError().text());
        // SQLite cannot switch to WAL inside a transaction, so this runs before createTables
        // begins one.
        QSqlQuery(QStringLiteral("PRAGMA journal_mode=WAL"), db).finish();
        createTables(db, SqlDialect(SqlDialect::Driver::Sqlite));
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
