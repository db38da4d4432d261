/*
 * Compares the SQL text and bound values that TableStatements makes with statements written out in
 * full, for SQLite and PostgreSQL; the test itself runs none of them. Each case names a driver, a
 * primary key, the fields and a function that asks for one statement. The functions share the row
 * asRead and derive changed values from it, so a difference between the two is what an update has
 * to write.
 */
#include "platform/db/TableStatements.h"
#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Driver = SqlDialect::Driver;
using Statement = TableStatements::Statement;

// A gift line's fields: a stored auto-increment, an integer, a text in mixed case, money and
// a calculated field that is never stored.
const QList<FieldDef> giftLine{{"NR", FieldKind::AutoIncrement},
                               {"ID", FieldKind::Integer},
                               {"Omschr", FieldKind::Text, 40},
                               {"BEDRAG", FieldKind::Money},
                               {"Weergave", FieldKind::Text, 20, true}};

// As read: the description is NULL.
const TableRow asRead{7, {7LL, 3LL, QVariant(), 12.5, QStringLiteral("12,50")}};

// Changes a copy, so asRead stays the row as it was read. The field is its place in giftLine: 1 is
// ID, 2 Omschr, 3 BEDRAG and 4 Weergave.
QVector<QVariant> withValue(int field, const QVariant &value)
{
    QVector<QVariant> values = asRead.values;
    values[field] = value;
    return values;
}

// A case's make function gets the statements object built from the other members.
struct StatementCase
{
    const char *name;
    Driver driver;
    // Empty for a table without a key; rowid or ctid then identifies the row.
    QStringList primaryKey;
    QList<FieldDef> fields;
    std::function<std::optional<Statement>(const TableStatements &)> make;
    // Empty where there is nothing to write.
    std::optional<Statement> expected;
};

// A failing case shows its name, not its bytes.
void PrintTo(const StatementCase &c, std::ostream *os)
{
    *os << c.name;
}

class TableStatementsTest : public testing::TestWithParam<StatementCase>
{
};

TEST_P(TableStatementsTest, QuoteEveryNameAndBindEveryValue)
{
    const StatementCase &c = GetParam();
    const SqlDialect dialect(c.driver);
    // The stored name depends on the driver: "Pga_Giften" stays so for SQLite and becomes
    // "pga_giften" for PostgreSQL. The order and key columns go through the same step.
    const QString table = dialect.storedName(QStringLiteral("Pga_Giften"));
    const QStringList order{dialect.storedName(QStringLiteral("ID"))};
    QStringList primaryKey;
    for (const QString &column : c.primaryKey)
        primaryKey.append(dialect.storedName(column));
    const TableStatements statements(dialect, table, c.fields, order, primaryKey);

    const std::optional<Statement> made = c.make(statements);

    // Stops here if only one of the two exists, so the comparisons below never read an empty
    // optional.
    ASSERT_EQ(made.has_value(), c.expected.has_value());
    if (!made)
        return;
    EXPECT_EQ(made->text, c.expected->text);
    EXPECT_EQ(made->values, c.expected->values);
}

// A read gives only text, so the values stay empty. No conditions means no WHERE, and false means
// no LIMIT 1.
std::optional<Statement> readAll(const TableStatements &s)
{
    return Statement{s.read({}, false), {}};
}

// A field can be named or given by its place: 3 is BEDRAG, so the condition becomes "id" = ? AND
// "bedrag" = ?.
std::optional<Statement> readFirstMatch(const TableStatements &s)
{
    return Statement{s.read({s.fieldEquals(QStringLiteral("ID")), s.fieldEquals(3)}, true), {}};
}

std::optional<Statement> readByRowKey(const TableStatements &s)
{
    return Statement{s.read({s.rowKeyEquals()}, true), {}};
}

// The row holds NR 7 and a calculated text, but neither is written: only ID, Omschr and BEDRAG
// are. With NR as the sole field no column is left, hence DEFAULT VALUES.
std::optional<Statement> insertLine(const TableStatements &s)
{
    return s.insert(asRead.values);
}

std::optional<Statement> updateAmount(const TableStatements &s)
{
    return s.update(asRead, withValue(3, 40.0));
}

// NULL and an empty text count as different values, so this is a change that must be written.
std::optional<Statement> updateNullToEmptyText(const TableStatements &s)
{
    return s.update(asRead, withValue(2, QStringLiteral("")));
}

// The statement made for one set of changed fields is not the one for another.
std::optional<Statement> updateAmountThenText(const TableStatements &s)
{
    // Called only to come first; its result is not needed.
    s.update(asRead, withValue(3, 40.0));
    return updateNullToEmptyText(s);
}

// Weergave is never stored, so a change to it alone gives no statement.
std::optional<Statement> updateOnlyCalculated(const TableStatements &s)
{
    return s.update(asRead, withValue(4, QStringLiteral("40,00")));
}

std::optional<Statement> readBackAfterAmount(const TableStatements &s)
{
    return s.readBack(asRead, withValue(3, 40.0));
}

// The ID goes from 3 to 4. Where ID is the key, the row can only be found again under 4.
std::optional<Statement> readBackAfterID(const TableStatements &s)
{
    return s.readBack(asRead, withValue(1, 4LL));
}

std::optional<Statement> removeLine(const TableStatements &s)
{
    return s.remove(asRead);
}

const QStringList nr{QStringLiteral("NR")};
const QStringList noKey;
const QVariant null;

// The stored row still holds the row as read, its NULL included.
const QString sqliteStillHolds = QStringLiteral(
    R"("NR" = ? AND "NR" IS ? AND "ID" IS ? AND "Omschr" IS ? AND "BEDRAG" IS ?)");
// The first placeholder is the row's key and the others are the fields as read, so 7 is bound
// twice: once as key, once as NR. An = with NULL is never true, so a row with a NULL description
// would never match; IS and IS NOT DISTINCT FROM treat two NULLs as equal.
const QString postgresqlStillHolds = QStringLiteral(
    R"(ctid = ? AND "nr" IS NOT DISTINCT FROM ? AND "id" IS NOT DISTINCT FROM ?)"
    R"( AND "omschr" IS NOT DISTINCT FROM ? AND "bedrag" IS NOT DISTINCT FROM ?)");
// The key column comes first and the stored fields follow, which is why NR appears twice.
const QString sqliteReturning = QStringLiteral(R"( RETURNING "NR", "NR", "ID", "Omschr", "BEDRAG")");

// Values are bound in the order of their placeholders: an update of 12.5 to 40 binds 40.0, then
// the key 7, then the row as read. Every ordered read ends with the row's key, which settles the
// order of lines with the same ID. On PostgreSQL an update returns the row at once, with the new
// ctid that the update gives it; on SQLite the update has no RETURNING, and readBack makes a
// separate SELECT.
INSTANTIATE_TEST_SUITE_P(
    TableStatements, TableStatementsTest,
    testing::Values(
        StatementCase{"ReadSqliteInIndexOrder", Driver::Sqlite, nr, giftLine, readAll,
                      Statement{R"(SELECT "NR", "NR", "ID", "Omschr", "BEDRAG" FROM "Pga_Giften")"
                                R"( ORDER BY "ID", "NR")",
                                {}}},
        StatementCase{"ReadPostgresqlFirstMatch", Driver::Postgresql, nr, giftLine, readFirstMatch,
                      Statement{R"(SELECT "nr", "nr", "id", "omschr", "bedrag" FROM "pga_giften")"
                                R"( WHERE "id" = ? AND "bedrag" = ? ORDER BY "id", "nr" LIMIT 1)",
                                {}}},
        StatementCase{"ReadSqliteWithoutKeyByRowid", Driver::Sqlite, noKey, giftLine, readByRowKey,
                      Statement{R"(SELECT rowid, "NR", "ID", "Omschr", "BEDRAG")"
                                R"( FROM "Pga_Giften" WHERE rowid = ? ORDER BY "ID", rowid)"
                                R"( LIMIT 1)",
                                {}}},
        StatementCase{"ReadPostgresqlWithoutKeyByCtid", Driver::Postgresql, noKey, giftLine, readAll,
                      Statement{R"(SELECT ctid, "nr", "id", "omschr", "bedrag")"
                                R"( FROM "pga_giften" ORDER BY "id", ctid)",
                                {}}},
        StatementCase{"InsertLeavesTheAutoIncrementToTheDatabase", Driver::Sqlite, nr, giftLine,
                      insertLine,
                      Statement{R"(INSERT INTO "Pga_Giften" ("ID", "Omschr", "BEDRAG"))"
                                R"( VALUES (?, ?, ?))"
                                    + sqliteReturning,
                                {3LL, null, 12.5}}},
        StatementCase{"InsertOfOnlyAnAutoIncrementTakesDefaults",
                      Driver::Postgresql,
                      nr,
                      {giftLine.first()},
                      insertLine,
                      Statement{R"(INSERT INTO "pga_giften" DEFAULT VALUES RETURNING "nr", "nr")",
                                {}}},
        StatementCase{"UpdateSqliteWhileTheRowHoldsItsNull", Driver::Sqlite, nr, giftLine,
                      updateAmount,
                      Statement{R"(UPDATE "Pga_Giften" SET "BEDRAG" = ? WHERE )" + sqliteStillHolds,
                                {40.0, 7, 7LL, 3LL, null, 12.5}}},
        StatementCase{"UpdatePostgresqlWhileTheRowHoldsItsNull", Driver::Postgresql, noKey,
                      giftLine, updateAmount,
                      Statement{R"(UPDATE "pga_giften" SET "bedrag" = ? WHERE )"
                                    + postgresqlStillHolds
                                    + R"( RETURNING ctid, "nr", "id", "omschr", "bedrag")",
                                {40.0, 7, 7LL, 3LL, null, 12.5}}},
        StatementCase{"UpdateOfNullToAnEmptyTextWritesIt", Driver::Sqlite, nr, giftLine,
                      updateNullToEmptyText,
                      Statement{R"(UPDATE "Pga_Giften" SET "Omschr" = ? WHERE )" + sqliteStillHolds,
                                {QStringLiteral(""), 7, 7LL, 3LL, null, 12.5}}},
        StatementCase{"UpdateAfterOneOfOtherFieldsWritesItsOwn", Driver::Sqlite, nr, giftLine,
                      updateAmountThenText,
                      Statement{R"(UPDATE "Pga_Giften" SET "Omschr" = ? WHERE )" + sqliteStillHolds,
                                {QStringLiteral(""), 7, 7LL, 3LL, null, 12.5}}},
        StatementCase{"ReadBackAfterAnUpdateByTheKeyAsRead", Driver::Sqlite, nr, giftLine,
                      readBackAfterAmount,
                      Statement{R"(SELECT "NR", "NR", "ID", "Omschr", "BEDRAG" FROM "Pga_Giften")"
                                R"( WHERE "NR" = ? ORDER BY "ID", "NR" LIMIT 1)",
                                {7}}},
        StatementCase{"ReadBackByTheKeyTheUpdateWrote",
                      Driver::Sqlite,
                      {QStringLiteral("ID")},
                      giftLine,
                      readBackAfterID,
                      Statement{R"(SELECT "ID", "NR", "ID", "Omschr", "BEDRAG" FROM "Pga_Giften")"
                                R"( WHERE "ID" = ? ORDER BY "ID", "ID" LIMIT 1)",
                                {4LL}}},
        StatementCase{"UpdateOfOnlyACalculatedFieldWritesNothing", Driver::Sqlite, nr, giftLine,
                      updateOnlyCalculated, std::nullopt},
        StatementCase{"DeleteSqliteWhileTheRowHoldsItsNull", Driver::Sqlite, nr, giftLine,
                      removeLine,
                      Statement{R"(DELETE FROM "Pga_Giften" WHERE )" + sqliteStillHolds,
                                {7, 7LL, 3LL, null, 12.5}}},
        StatementCase{"DeletePostgresqlWhileTheRowHoldsItsNull", Driver::Postgresql, noKey,
                      giftLine, removeLine,
                      Statement{R"(DELETE FROM "pga_giften" WHERE )" + postgresqlStillHolds,
                                {7, 7LL, 3LL, null, 12.5}}}),
    caseName<StatementCase>);

} // namespace
