/*
 * Follows the two totals statements from the local SQL dialect to the sums they store. The
 * translation tests compare only text: table names lose their extension, double-quoted text gets
 * single quotes and named parameters become numbered ones. The recalculation tests run the
 * statements through Query on a real database and check the sums as well as the rows and fields
 * that must stay untouched. The last test checks that errors name the table, field or parameter at
 * fault.
 */
#include "CaseName.h"
#include "TempDatabase.h"
#include "platform/db/EngineError.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Money.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

// The two statements of the totals recalculation, line by line, as the module writes them.
const QStringList
    normalGifts{R"(UPDATE "Tot_Pga.db" SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM "Pga_Giften.db")",
                R"(WHERE CAT = "1" AND ID = :IDD) WHERE ID = :IDD)"};
// Kept as two lines because recalculate() appends them to the query one by one; the translation
// tests join them with a line break. :IDD occurs twice, and one setParam has to fill both places.
const QStringList
    periodicGifts{R"(UPDATE "Tot_Pga.db" SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM "Pga_Giften.db")",
                  R"(WHERE CAT = "2" AND ID = :IDD) WHERE ID = :IDD)"};

// Passed to translate(), which applies it to table names. It ignores case, so "B_Totalen.DB"
// becomes B_Totalen.
QString withoutExtension(const QString &name)
{
    return QString(name).remove(QStringLiteral(".db"), Qt::CaseInsensitive);
}

struct TranslationCase
{
    const char *name;
    QString statement;
    QString sql;
    QStringList parameters;
};

class LocalSqlTranslation : public testing::TestWithParam<TranslationCase>
{
};

TEST_P(LocalSqlTranslation, GivesTheConnectionsDialect)
{
    const TranslatedSql out = LocalSql::translate(GetParam().statement, withoutExtension);
    EXPECT_EQ(out.sql, GetParam().sql);
    // The position in this list gives the number in the SQL: the first name belongs to $1, the
    // second to $2.
    EXPECT_EQ(out.parameters, GetParam().parameters);
}

// A double-quoted word is a table name after UPDATE, INTO, FROM or JOIN and a text elsewhere. In
// the text with O'Brien the apostrophe is doubled, each doubled double quote becomes a single one,
// and :30 is no parameter. Parameter names ignore case and are listed in capitals: :a, :B and :A
// give $1, $2 and $1 with the list A, B.
const TranslationCase translations[] = {
    {"NormalGifts",
     normalGifts.join('\n'),
     "UPDATE \"Tot_Pga\" SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM \"Pga_Giften\"\n"
     "WHERE CAT = '1' AND ID = $1) WHERE ID = $1",
     {"IDD"}},
    {"PeriodicGifts",
     periodicGifts.join('\n'),
     "UPDATE \"Tot_Pga\" SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM \"Pga_Giften\"\n"
     "WHERE CAT = '2' AND ID = $1) WHERE ID = $1",
     {"IDD"}},
    {"InsertIntoTableAndQuotesInText",
     R"(INSERT INTO "B_Totalen.DB" (ID, X) VALUES (:Id, "O'Brien ""de"" 12:30"))",
     R"(INSERT INTO "B_Totalen" (ID, X) VALUES ($1, 'O''Brien "de" 12:30'))",
     {"ID"}},
    {"SingleQuotedTextStaysTextAndANameKeepsItsNumber",
     R"(SELECT 'a:b' FROM "Tot_Pga.db" WHERE X = :a OR Y = :B OR Z = :A)",
     R"(SELECT 'a:b' FROM "Tot_Pga" WHERE X = $1 OR Y = $2 OR Z = $1)",
     {"A", "B"}},
    {"JoinedTable",
     R"(SELECT * FROM "Tot_Pga.db" JOIN "Pga_Giften.db" ON 1 = 1)",
     R"(SELECT * FROM "Tot_Pga" JOIN "Pga_Giften" ON 1 = 1)",
     {}},
};

INSTANTIATE_TEST_SUITE_P(LocalSql, LocalSqlTranslation, testing::ValuesIn(translations),
                         caseName<TranslationCase>);

TEST(LocalSql, NamesEachParameterOnce)
{
    EXPECT_EQ(LocalSql::parameterNames(normalGifts.join('\n')), QStringList({"IDD"}));
}

// Runs both statements through the engine for one taxpayer.
void recalculate(int id)
{
    for (const QStringList &statement : {normalGifts, periodicGifts}) {
        Query query;
        query.setDatabaseName(QStringLiteral("ZYL08"));
        query.sql().clear();
        query.sql().append(statement[0]);
        query.sql().append(statement[1]);
        // The name must occur in the statement; one that does not is an error, as
        // ErrorsNameWhatIsWrong shows.
        query.setParam(QStringLiteral("IDD"), id);
        query.execSQL();
    }
}

struct Line
{
    QVariant cat;
    QVariant amount;
};

struct SumCase
{
    const char *name;
    QList<Line> lines;
    QVariant normal;   // NORM_GIFTEN afterwards, null for empty
    QVariant periodic; // GIFTEN_PU afterwards
};

class RecalculationQuery : public testing::TestWithParam<SumCase>
{
};

TEST_P(RecalculationQuery, SetsBothSumsOfTheTaxpayersLines)
{
    TempDatabase db;
    const int id = db.addTaxpayer("A", "", "N");
    const int other = db.addTaxpayer("B", "", "N");
    for (const Line &line : GetParam().lines)
        db.addGift(id, line.cat, line.amount);
    // These lines must not count: if the inner WHERE lost its ID, 999 and 5 would end up in the
    // sums.
    db.addGift(other, "1", 999.0);
    db.addGift(other, "2", 5.0);
    // The sums start at 1 and 2, so a statement that did nothing is noticed even where the
    // expected result is empty. The other two fields must come through unchanged.
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN, HOST_NOTITIE) "
            "VALUES (?, 1, 2, 60, 'keep')",
            {id});
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 3, 4)", {other});

    recalculate(id);

    const QVariant normal = db.scalar("SELECT NORM_GIFTEN FROM Tot_Pga WHERE ID = ?", {id});
    const QVariant periodic = db.scalar("SELECT GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {id});
    EXPECT_EQ(normal.isNull(), GetParam().normal.isNull());
    EXPECT_EQ(periodic.isNull(), GetParam().periodic.isNull());
    // Compared as Money because sums of doubles are inexact: 0.1 + 0.2 gives slightly more than
    // 0.3, yet both round to 3000 units.
    EXPECT_EQ(Money::fromDouble(normal.toDouble()), Money::fromDouble(GetParam().normal.toDouble()));
    EXPECT_EQ(Money::fromDouble(periodic.toDouble()),
              Money::fromDouble(GetParam().periodic.toDouble()));
    EXPECT_EQ(db.rows("SELECT DR_GIFTEN, HOST_NOTITIE FROM Tot_Pga WHERE ID = ?", {id}),
              QStringList({"60|keep"}));
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?", {other}),
              QStringList({"3|4"}));
}

const QVariant empty;

// SUM skips nulls and gives null, not 0, when no amount is left. An empty CAT equals neither "1"
// nor "2", so its line is left out of both sums. With signs counted, 100 - 30.25 gives 69.75.
const SumCase sums[] = {
    {"BothCategories", {{"1", 100.0}, {"1", 250.0}, {"2", 40.0}}, 350.0, 40.0},
    {"NoLineInSecondCategory", {{"1", 100.0}}, 100.0, empty},
    {"NoLinesAtAll", {}, empty, empty},
    {"NegativeAmountCountsWithItsSign", {{"1", 100.0}, {"1", -30.25}, {"2", -40.0}}, 69.75, -40.0},
    {"EmptyAmountAddsNothing", {{"1", empty}, {"1", 10.0}, {"2", empty}}, 10.0, empty},
    {"EmptyCategoryCountsNowhere", {{empty, 50.0}, {"3", 7.0}}, empty, empty},
    {"CentsAddUpToFourDecimals", {{"2", 0.1}, {"2", 0.2}}, empty, 0.3},
};

INSTANTIATE_TEST_SUITE_P(Query, RecalculationQuery, testing::ValuesIn(sums), caseName<SumCase>);

TEST(RecalculationQuery, WithoutATotalsRowChangesNothing)
{
    TempDatabase db;
    const int id = db.addTaxpayer("A", "", "N");
    const int other = db.addTaxpayer("B", "", "N");
    db.addGift(id, "1", 100.0);
    db.addTotals(other);
    // The UPDATE finds no row for this taxpayer. That is no error, and it must neither add a row
    // nor touch the other taxpayer's.
    recalculate(id);
    EXPECT_EQ(db.rows("SELECT ID, NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga"),
              QStringList({QString("%1|NULL|NULL").arg(other)}));
}

QString execError(const QString &line, const QString &param = QStringLiteral("IDD"))
{
    // Setting the parameter is inside the try as well, so an error raised there is caught like one
    // from execSQL().
    try {
        Query query;
        query.setDatabaseName(QStringLiteral("ZYL08"));
        query.sql().append(line);
        query.setParam(param, 1);
        query.execSQL();
    } catch (const EngineError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

TEST(Query, ErrorsNameWhatIsWrong)
{
    TempDatabase db;
    EXPECT_TRUE(execError(R"(UPDATE "Weg.db" SET X = 1 WHERE ID = :IDD)").contains("Weg.db"));
    // PostgreSQL names the field as it folded it, in lower case.
    EXPECT_TRUE(execError(R"(UPDATE "Tot_Pga.db" SET GEEN_VELD = 1 WHERE ID = :IDD)")
                    .contains("GEEN_VELD", Qt::CaseInsensitive));
    // Two opposite mistakes: first a value for XYZ, which the statement does not contain, then a
    // statement whose WAARDE never gets a value.
    EXPECT_TRUE(execError(R"(UPDATE "Tot_Pga.db" SET NORM_GIFTEN = 1 WHERE ID = :IDD)", "XYZ")
                    .contains("XYZ"));
    EXPECT_TRUE(execError(R"(UPDATE "Tot_Pga.db" SET NORM_GIFTEN = :WAARDE WHERE ID = :IDD)")
                    .contains("WAARDE"));
}

} // namespace
