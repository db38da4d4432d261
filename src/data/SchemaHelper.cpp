#include "data/SchemaHelper.h"

#include "data/GiftTables.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

QString columnType(const FieldDef &f)
{
    switch (f.kind) {
    case FieldKind::AutoIncrement: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldKind::Integer: return QStringLiteral("INTEGER");
    case FieldKind::Text: return QStringLiteral("TEXT");
    case FieldKind::Money: return QStringLiteral("REAL");
    }
    return {};
}

} // namespace

QString SchemaHelper::hostFieldName()
{
    return QStringLiteral("HOST_NOTITIE");
}

QString SchemaHelper::storedName(const QString &systemName)
{
    QString name = systemName;
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

QStringList SchemaHelper::createStatements(const TableDef &table)
{
    const QString name = storedName(table.name);
    QStringList columns;
    for (const FieldDef &f : table.storedFields())
        columns.append(Connection::quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f));
    columns.append(Connection::quoteIdentifier(hostFieldName()) + QStringLiteral(" TEXT"));
    QStringList statements{QStringLiteral("CREATE TABLE %1 (%2)")
                               .arg(Connection::quoteIdentifier(name),
                                    columns.join(QLatin1String(", ")))};
    for (const IndexDef &index : table.indexes) {
        QStringList cols;
        for (const QString &c : index.fields)
            cols.append(Connection::quoteIdentifier(c));
        statements.append(
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                .arg(Connection::quoteIdentifier(Connection::indexStorageName(name, index.name)),
                     Connection::quoteIdentifier(name), cols.join(QLatin1String(", "))));
    }
    return statements;
}

void SchemaHelper::createDatabase(const QString &file)
{
    const QString connectionName = QStringLiteral("schema-helper-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        if (!db.open())
            throw EngineError(db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.finish();
        db.transaction();
        for (const TableDef &table : GiftTables::all())
            for (const QString &sql : createStatements(table))
                if (!q.exec(sql))
                    throw EngineError(q.lastError().text() + QStringLiteral(": ") + sql);
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
