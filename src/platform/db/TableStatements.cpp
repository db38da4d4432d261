/*
 * Turns a table's declaration into parameterised SQL. The constructor prepares the quoted names
 * and fixed text pieces, which the methods then join into statements; texts of reads and updates
 * are cached by conditions or by changed fields, while those of inserts and deletes are put
 * together at each call. Values are collected apart from the text, so each method must append them
 * in exactly the order in which its placeholders appear. Values arrive indexed by declared field,
 * calculated ones included, and m_storedFields maps them to what is written.
 */
#include "platform/db/TableStatements.h"

namespace {

const QLatin1String listSeparator(", ");
const QLatin1String conditionSeparator(" AND ");

// Equal in the stored sense: NULL differs from an empty text, and a value of another type
// counts as changed.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // QVariant's own == compares numbers across types (int 1 equals double 1.0), hence the
    // separate test of the type.
    return a.isNull() == b.isNull() && a.metaType() == b.metaType() && a == b;
}

QString equalsPlaceholder(const QString &quotedColumn)
{
    return quotedColumn + QStringLiteral(" = ?");
}

} // namespace

TableStatements::TableStatements(const SqlDialect &dialect, const QString &storedTable,
                                 const QList<FieldDef> &fields, const QStringList &orderColumns,
                                 const QStringList &primaryKey)
    : m_dialect(dialect)
    , m_table(SqlDialect::quoteIdentifier(storedTable))
    , m_fields(fields)
    // A primary key of one field identifies a row for good; PostgreSQL's ctid, the row key
    // of a table without one, moves with every change of the row (it is read back after
    // each write, and a row another workstation changed is no longer found under it).
    , m_rowKey(primaryKey.size() == 1 ? SqlDialect::quoteIdentifier(primaryKey.first())
                                      : dialect.rowKey())
{
    // The row key comes first, so the field m_storedFields[n] is returned in column n + 1. A key
    // that is also a stored field is returned twice.
    QStringList returned{m_rowKey};
    for (int i = 0; i < fields.size(); ++i) {
        m_columns.append(quoted(fields[i].name));
        m_equals.append(equalsPlaceholder(m_columns[i]));
        // Stays -1 when no declared field is the row key; readBack tests for that.
        if (m_columns[i].compare(m_rowKey, Qt::CaseInsensitive) == 0)
            m_rowKeyField = i;
        if (fields[i].calculated)
            continue;
        m_storedFields.append(i);
        returned.append(m_columns[i]);
    }
    m_returned = returned.join(listSeparator);
    // One placeholder for the key, then one per stored field; stillHoldsCondition must append its
    // values in this same order.
    QStringList stillHolds{rowKeyEquals()};
    for (int i : std::as_const(m_storedFields))
        stillHolds.append(dialect.holdsValue(m_columns[i], QStringLiteral("?")));
    m_stillHolds = stillHolds.join(conditionSeparator);
    m_readFrom = QStringLiteral("SELECT %1 FROM %2").arg(m_returned, m_table);
    QStringList order;
    for (const QString &column : orderColumns)
        order.append(SqlDialect::quoteIdentifier(column));
    // The row key settles the order of rows with equal index values, and is the whole order when
    // there is no index.
    order.append(m_rowKey);
    m_readOrder = QStringLiteral(" ORDER BY ") + order.join(listSeparator);
    // Has to come last: read() uses m_readFrom and m_readOrder, which are complete only here.
    m_readByKey = read({rowKeyEquals()}, true);
}

QString TableStatements::quoted(const QString &fieldName) const
{
    return SqlDialect::quoteIdentifier(m_dialect.storedName(fieldName));
}

QString TableStatements::fieldEquals(int field) const
{
    return m_equals[field];
}

QString TableStatements::fieldEquals(const QString &fieldName) const
{
    // A declared name, matched case-sensitively, reuses its prepared condition; another name gets
    // one built on the spot.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == fieldName)
            return m_equals[i];
    return equalsPlaceholder(quoted(fieldName));
}

QString TableStatements::rowKeyEquals() const
{
    return equalsPlaceholder(m_rowKey);
}

QString TableStatements::read(const QStringList &conditions, bool firstOnly) const
{
    // operator[] adds an empty text for conditions not seen before, so empty means not built yet.
    // The order of the conditions is part of the cache key.
    QString &sql = m_reads[firstOnly][conditions];
    if (!sql.isEmpty())
        return sql;
    sql = m_readFrom;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(conditionSeparator);
    sql += m_readOrder;
    if (firstOnly)
        sql += QStringLiteral(" LIMIT 1");
    return sql;
}

TableStatements::Statement TableStatements::insert(const QVector<QVariant> &values) const
{
    QStringList columns;
    QStringList marks;
    Statement statement;
    for (int i : m_storedFields) {
        // The database fills this field; its number comes back through RETURNING.
        if (m_fields[i].kind == FieldKind::AutoIncrement)
            continue;
        columns.append(m_columns[i]);
        marks.append(QStringLiteral("?"));
        statement.values.append(values[i]);
    }
    // With no column to write, as in a table of just an auto-increment field, an empty column list
    // would not be valid SQL.
    statement.text = columns.isEmpty()
                         ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_table, columns.join(listSeparator), marks.join(listSeparator));
    statement.text += QStringLiteral(" RETURNING ") + m_returned;
    return statement;
}

std::optional<TableStatements::Statement> TableStatements::update(
    const TableRow &asRead, const QVector<QVariant> &values) const
{
    QList<int> changed;
    Statement statement;
    // At most one value per stored field for SET, then the key and every stored field for WHERE: 3
    // stored fields need up to 7.
    statement.values.reserve(2 * m_storedFields.size() + 1);
    for (int i : m_storedFields) {
        if (m_fields[i].kind == FieldKind::AutoIncrement || sameValue(values[i], asRead.values[i]))
            continue;
        changed.append(i);
        statement.values.append(values[i]);
    }
    if (changed.isEmpty())
        return std::nullopt;
    // m_storedFields is walked in a fixed order, so the same set of changed fields gives the same
    // cache key.
    QString &text = m_updates[changed];
    if (text.isEmpty()) {
        QStringList assignments;
        for (int i : std::as_const(changed))
            assignments.append(m_equals[i]);
        text = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(m_table, assignments.join(listSeparator), m_stillHolds);
        if (m_dialect.updatesReturnRows())
            text += QStringLiteral(" RETURNING ") + m_returned;
    }
    statement.text = text;
    // The SET values are already in the list, so the WHERE values follow them as their
    // placeholders do. The returned condition is not needed, being part of the text.
    stillHoldsCondition(asRead, statement.values);
    return statement;
}

TableStatements::Statement TableStatements::readBack(const TableRow &asRead,
                                                     const QVector<QVariant> &values) const
{
    // When the update changes the key itself, say from 5 to 7, the row must be looked up under 7;
    // otherwise the key as read still finds it.
    const bool keyWritten = m_rowKeyField >= 0
                            && m_fields[m_rowKeyField].kind != FieldKind::AutoIncrement
                            && !sameValue(values[m_rowKeyField], asRead.values[m_rowKeyField]);
    return {m_readByKey, {keyWritten ? values[m_rowKeyField] : asRead.key}};
}

TableStatements::Statement TableStatements::remove(const TableRow &row) const
{
    Statement statement;
    // Fills statement.values as well as returning the text they belong to.
    const QString unchanged = stillHoldsCondition(row, statement.values);
    statement.text = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, unchanged);
    return statement;
}

QString TableStatements::stillHoldsCondition(const TableRow &row, QVariantList &values) const
{
    values.append(row.key);
    for (int i : m_storedFields)
        values.append(row.values[i]);
    return m_stillHolds;
}
