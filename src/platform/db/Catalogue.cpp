/*
 * Answers structure lookups from four hashes, and queries the driver passed in only for a key not
 * yet kept. Absent tables and indexes are kept too, as nullopt, so a table created later stays
 * unseen until forget() empties the hashes. Forgetting also renews the generation, which tells a
 * holder of derived results that they are old.
 */
#include "platform/db/Catalogue.h"

#include "platform/db/CatalogueQueries.h"
#include "platform/db/ConnectionDriver.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TableName.h"

namespace {

// One counter serves the whole process and starts at 1, so no construction or forget() draws a
// number already given out.
quint64 nextGeneration()
{
    static quint64 generations = 0;
    return ++generations;
}

QStringList firstColumn(const SqlRows &rows)
{
    QStringList result;
    for (const QVariantList &row : rows)
        result.append(row.first().toString());
    return result;
}

// The lookup's kept result, asked of the catalogue the first time.
template<typename Result, typename Lookup>
const Result &kept(QHash<QString, Result> &results, const QString &key, const Lookup &lookup)
{
    auto found = results.find(key);
    // The lookup runs before the insert: when it throws, nothing is kept and the next call asks
    // again.
    if (found == results.end())
        found = results.insert(key, lookup());
    return *found;
}

} // namespace

Catalogue::Catalogue()
    : m_generation(nextGeneration())
{
}

void Catalogue::forget()
{
    m_tables.clear();
    m_columns.clear();
    m_indexes.clear();
    m_primaryKeys.clear();
    m_generation = nextGeneration();
}

std::optional<QString> Catalogue::storedTableName(ConnectionDriver &driver,
                                                  const QString &systemName)
{
    const QString name = TableName::stored(systemName);
    return kept(m_tables, name, [&]() -> std::optional<QString> {
        const SqlRows rows = driver.select(driver.catalogueQueries().table, {name});
        if (rows.isEmpty())
            return std::nullopt;
        // The catalogue's own spelling, which can differ in case from the name that was bound.
        return rows.first().first().toString();
    });
}

QList<StoredColumn> Catalogue::columns(ConnectionDriver &driver, const QString &table)
{
    return kept(m_columns, table, [&] {
        QList<StoredColumn> result;
        for (const QVariantList &row : driver.select(driver.catalogueQueries().columns, {table}))
            result.append({row[0].toString(), row[1].toString()});
        return result;
    });
}

std::optional<QStringList> Catalogue::indexColumns(ConnectionDriver &driver, const QString &table,
                                                   const QString &index)
{
    const QString name = SqlDialect::indexName(table, index);
    return kept(m_indexes, name, [&]() -> std::optional<QStringList> {
        // An index has at least one column.
        const QStringList cols = firstColumn(
            driver.select(driver.catalogueQueries().indexColumns, {table, name}));
        if (cols.isEmpty())
            return std::nullopt;
        return cols;
    });
}

// A table without a primary key gives an empty list, which is kept like any other answer.
QStringList Catalogue::primaryKeyColumns(ConnectionDriver &driver, const QString &table)
{
    return kept(m_primaryKeys, table, [&] {
        return firstColumn(driver.select(driver.catalogueQueries().primaryKey, {table}));
    });
}
