#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ConnectionDriver;

// A column of a stored table with its declared type.
struct StoredColumn
{
    QString name;
    QString type;
};

// The structure lookups of one connection, asked of its driver's catalogue and kept until
// they are forgotten (when the schema may have changed).
class Catalogue
{
public:
    Catalogue();

    void forget();
    // Unique across connections: it changes whenever the lookups are forgotten.
    quint64 generation() const { return m_generation; }

    // The stored table that the system's name designates; nullopt when there is none.
    std::optional<QString> storedTableName(ConnectionDriver &driver, const QString &systemName);
    QList<StoredColumn> columns(ConnectionDriver &driver, const QString &table);
    // The columns of the named index of the table, nullopt when it has no such index.
    std::optional<QStringList> indexColumns(ConnectionDriver &driver, const QString &table,
                                            const QString &index);
    QStringList primaryKeyColumns(ConnectionDriver &driver, const QString &table);

private:
    quint64 m_generation = 0;
    QHash<QString, std::optional<QString>> m_tables;
    QHash<QString, QList<StoredColumn>> m_columns;
    QHash<QString, std::optional<QStringList>> m_indexes;
    QHash<QString, QStringList> m_primaryKeys;
};
