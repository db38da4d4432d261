/*
 * Holds one set of catalogue statements for SQLite and one for PostgreSQL, each built on first use
 * and then shared by reference. Both sets return their columns in the same positions and bind
 * their values in the same order, so the caller reads either one alike.
 */
#include "platform/db/CatalogueQueries.h"

const CatalogueQueries &CatalogueQueries::sqlite()
{
    // The initialisers follow the member order of the struct; all are strings, so a swapped pair
    // would still compile.
    static const CatalogueQueries queries{
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE"),
        QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
        QStringLiteral("SELECT i.name FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
                       "WHERE m.type = 'index' AND m.tbl_name = ? COLLATE NOCASE "
                       "AND m.name = ? COLLATE NOCASE ORDER BY i.seqno"),
        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
    };
    return queries;
}

namespace {

// The columns of an index of the table (found by the name bound first, in the current
// schema) that the condition picks, in order.
QString pgIndexColumns(const char *condition)
{
    // The ordinality keeps the index's own order: an index on (b, a) gives b, a, whatever the
    // order in the table. An unknown table makes to_regclass NULL, which matches no row.
    return QStringLiteral(
               "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
               "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, seq) "
               "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
               "WHERE i.indrelid = to_regclass(quote_ident(?)) AND %1 ORDER BY k.seq")
        .arg(QLatin1String(condition));
}

} // namespace

const CatalogueQueries &CatalogueQueries::postgresql()
{
    static const CatalogueQueries queries{
        QStringLiteral("SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') "
                       "AND relnamespace = current_schema()::regnamespace "
                       "AND lower(relname) = lower(?)"),
        QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
                       "WHERE attrelid = to_regclass(quote_ident(?)) AND attnum > 0 "
                       "AND NOT attisdropped ORDER BY attnum"),
        pgIndexColumns("lower(c.relname) = lower(?)"),
        pgIndexColumns("i.indisprimary"),
    };
    return queries;
}
