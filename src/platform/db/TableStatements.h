#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TableRow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The SQL texts a table reads and writes its stored rows with, in a driver's dialect: every
// name quoted as it is stored, every value a placeholder. Reads and writes return the row
// key and the stored fields, in this order.
class TableStatements
{
public:
    struct Statement
    {
        QString text;
        QVariantList values; // to bind, in the order of the placeholders
    };

    // `orderColumns` are the stored columns of the table's index, empty for none.
    TableStatements(const SqlDialect &dialect, const QString &storedTable,
                    const QList<FieldDef> &fields, const QStringList &orderColumns,
                    const QStringList &primaryKey);

    // The declared fields that are stored (not calculated), in the order the statements
    // return them after the row key.
    const QList<int> &storedFields() const { return m_storedFields; }

    // Conditions for `read`, each with one placeholder.
    QString fieldEquals(int field) const;
    QString fieldEquals(const QString &fieldName) const;
    QString rowKeyEquals() const;
    // The rows that meet all conditions, in the index's order, then the row key's. Made once
    // for each set of conditions: a table reads under the same few again and again.
    QString read(const QStringList &conditions, bool firstOnly) const;

    // Stores the row's values of the stored fields an auto-increment does not fill.
    Statement insert(const QVector<QVariant> &values) const;
    // Writes the fields whose value differs from the row as read, while the stored row still
    // holds the row as read; nullopt when no field differs. Made once for each set of fields.
    // Returns the row as stored where the dialect's updates return rows.
    std::optional<Statement> update(const TableRow &asRead, const QVector<QVariant> &values) const;
    // Where they do not: the read of the row as stored after that update, by its key as the
    // update leaves it.
    Statement readBack(const TableRow &asRead, const QVector<QVariant> &values) const;
    // Deletes the stored row while it still holds the row's values.
    Statement remove(const TableRow &row) const;

private:
    QString quoted(const QString &fieldName) const;
    // The condition that the stored row with the row's key still holds the row's values in
    // every stored field; appends the values to bind.
    QString stillHoldsCondition(const TableRow &row, QVariantList &values) const;

    SqlDialect m_dialect;
    QString m_table; // quoted
    QList<FieldDef> m_fields;
    QStringList m_columns; // per declared field, quoted
    QStringList m_equals;  // per declared field, the condition that it holds a value
    QList<int> m_storedFields;
    QString m_rowKey;
    int m_rowKeyField = -1; // the declared field that is the row key, if any
    QString m_returned;     // the row key and the stored fields
    QString m_stillHolds;   // see stillHoldsCondition
    QString m_readFrom;     // the read statement before its conditions
    QString m_readOrder;    // and after them
    QString m_readByKey;    // the row with the row key
    mutable QHash<QStringList, QString> m_reads[2]; // by conditions; [1] for the first row only
    mutable QHash<QList<int>, QString> m_updates;   // by the fields written
};
