#pragma once

#include "platform/db/Connection.h"
#include "platform/db/LocalSql.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// A statement of the system's local SQL, held as lines, with named parameters. A name that
// occurs twice takes one value. It is only executed, never opened as a result set.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);

    void setDatabaseName(const QString &alias);
    const QString &databaseName() const { return m_alias; }

    QStringList &sql() { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    // Sets the value of a parameter of the current statement; throws EngineError when the
    // statement has none of that name.
    void setParam(const QString &name, const QVariant &value);
    // Runs the statement in its own write transaction; throws EngineError.
    void execSQL();

private:
    // A text the statement had, read once, with its last translation and the connection's
    // lookup generation that translation was made under.
    struct Statement
    {
        LocalSql::Parsed parsed;
        TranslatedSql translated;
        quint64 lookups = 0;
    };

    // The current statement read once for every text it had.
    Statement &statement();
    const LocalSql::Parsed &parsed() { return statement().parsed; }
    // The current statement in SQLite's or PostgreSQL's SQL, translated again only when the
    // connection's structure lookups changed since.
    const TranslatedSql &translated(const Connection &connection);
    // The alias's connection, kept while it stays open.
    const Connection &connection();

    QString m_alias;
    std::optional<Connection> m_connection;
    QStringList m_lines;
    QMap<QString, QVariant> m_params;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
    // The last few statements run, by their lines, found without joining and hashing them.
    struct Recent
    {
        QStringList lines;
        std::shared_ptr<Statement> statement;
    };
    QList<Recent> m_recent;
};
