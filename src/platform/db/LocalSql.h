#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A statement of the system's local SQL turned into the dialect of SQLite and PostgreSQL
// alike: a named parameter becomes the numbered placeholder $n, the same number wherever the
// name occurs, so each name is bound once.
struct TranslatedSql
{
    QString sql;            // with the placeholders $1, $2, ...
    QStringList parameters; // the name behind $1, $2, ... (upper case)
};

// Translates the system's local SQL: a double-quoted name in table position ("Tot_Pga.db")
// is the stored table, any other double-quoted text a string constant, and :NAME a named
// parameter. tableName maps a system table name to the stored one.
class LocalSql
{
public:
    using TableNameMap = std::function<QString(const QString &systemName)>;

    // A statement read once: its text around the tables, translated anew for each use
    // without reading the statement again.
    struct Parsed
    {
        QStringList pieces;     // the translated text before, between and after the tables
        QStringList tables;     // the system names in table position, in order
        QStringList parameters; // as in TranslatedSql
        TranslatedSql translated(const TableNameMap &tableName) const;
    };

    static Parsed parse(const QString &statement);
    static TranslatedSql translate(const QString &statement, const TableNameMap &tableName);
    // The parameter names of a statement, each once, in order of first use.
    static QStringList parameterNames(const QString &statement);
};
