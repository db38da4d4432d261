/*
 * Opens tables on a database or with settings in which one thing is missing or wrong, and checks
 * that the error text names it. The parameterised cases start from one setup of Pga_Giften and
 * spoil it either by SQL on the raw connection or by changing a property of the Table before it
 * opens. Separate tests cover an index set on a table that is already open, a field stored under
 * another type, and an absent alias file.
 */
#include "CaseName.h"
#include "OpenError.h"
#include "TempDatabase.h"
#include "data/GiftTables.h"
#include "platform/db/AliasFile.h"
#include "platform/db/EngineError.h"
#include "platform/db/Table.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct OpenCase
{
    const char *name;
    const char *schemaChange; // run on the raw connection before opening, or nullptr
    // Called for each case without a check, so a case with nothing to change passes an empty
    // lambda; an empty std::function would throw.
    std::function<void(Table &)> configure;
    QString named; // what the error text must name
};

class TableOpen : public testing::TestWithParam<OpenCase>
{
};

TEST_P(TableOpen, FailsWithAnErrorNamingWhatIsMissing)
{
    TempDatabase db;
    if (GetParam().schemaChange)
        db.exec(GetParam().schemaChange);
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::pgaGiften().name);
    table.setFieldDefs(GiftTables::pgaGiften().fields);
    table.setIndexName(QStringLiteral("Index_Pga_Giften"));
    // Runs after the common settings, so a case can replace any of them and leave the others as
    // they are.
    GetParam().configure(table);
    const QString message = openError(table);
    EXPECT_TRUE(message.contains(GetParam().named)) << message.toStdString();
    EXPECT_FALSE(table.isActive());
}

// An index is stored under its table's name, a dot and its own name. MissingIndex therefore quotes
// the whole name, since an unquoted dot would separate a schema from an index.
// MissingTableWithExtension expects the name back as it was set, with its ".DB".
const OpenCase openCases[] = {
    {"MissingTable", "DROP TABLE Pga_Giften", [](Table &) {}, "Pga_Giften"},
    {"MissingTableWithExtension", nullptr,
     [](Table &t) { t.setTableName(QStringLiteral("Bestaat_Niet.DB")); }, "Bestaat_Niet.DB"},
    {"MissingField", "ALTER TABLE Pga_Giften DROP COLUMN OMSCHRIJVING", [](Table &) {},
     "OMSCHRIJVING"},
    {"MissingIndex", "DROP INDEX \"Pga_Giften.Index_Pga_Giften\"", [](Table &) {},
     "Index_Pga_Giften"},
    {"IndexOfAnotherTable", nullptr,
     [](Table &t) { t.setIndexName(QStringLiteral("Index_Totalen")); }, "Index_Totalen"},
    {"UnknownAlias", nullptr, [](Table &t) { t.setDatabaseName(QStringLiteral("ZYL99")); }, "ZYL99"},
    {"MissingDatabaseFile", nullptr,
     [](Table &t) {
         // The alias itself is known here, so the error must come from the file behind it and give
         // the full path: "/nonexistent/dir" and "weg.sqlite" joined.
         AliasFile::write({QStringLiteral("LEEG"), QStringLiteral("sqlite"),
                           QStringLiteral("/nonexistent/dir"), QStringLiteral("weg.sqlite")});
         t.setDatabaseName(QStringLiteral("LEEG"));
     },
     "/nonexistent/dir/weg.sqlite"},
    {"UnknownDriver", nullptr,
     [](Table &t) {
         AliasFile::write({QStringLiteral("ANDER"), QStringLiteral("kaartenbak"),
                           QStringLiteral("/"), QStringLiteral("x.db")});
         t.setDatabaseName(QStringLiteral("ANDER"));
     },
     "kaartenbak"},
};

INSTANTIATE_TEST_SUITE_P(Table, TableOpen, testing::ValuesIn(openCases), caseName<OpenCase>);

TEST(TableOpen, SettingAMissingIndexOnAnOpenTableNamesIt)
{
    TempDatabase db;
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::totalen().name);
    table.setFieldDefs(GiftTables::totalen().fields);
    table.open();
    try {
        // On an open table the setter itself throws. On a closed one it accepts any name and the
        // error comes when the table opens, as in the IndexOfAnotherTable case.
        table.setIndexName(QStringLiteral("Index_Pga_Giften"));
        ADD_FAILURE() << "no error";
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.message().contains("Index_Pga_Giften")) << error.what();
    }
}

// Summing "12,50" from a field stored as text would give 12.
TEST(TableOpen, AFieldStoredUnderAnotherTypeNamesTheFieldTheTableAndBothTypes)
{
    TempDatabase db;
    // The column is dropped and added again because SQLite cannot change the type of an existing
    // column.
    db.exec(QStringLiteral("ALTER TABLE Pga_Giften DROP COLUMN BEDRAG"));
    db.exec(QStringLiteral("ALTER TABLE Pga_Giften ADD COLUMN BEDRAG TEXT"));
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::pgaGiften().name);
    table.setFieldDefs(GiftTables::pgaGiften().fields);
    // The message quotes the types in the database's own words, so the expected text differs: TEXT
    // and REAL on SQLite, text and double precision on PostgreSQL.
    EXPECT_EQ(openError(table), TempDatabase::onSqlite()
                                    ? "Veld BEDRAG in tabel Pga_Giften heeft type TEXT in "
                                      "plaats van REAL"
                                    : "Veld BEDRAG in tabel Pga_Giften heeft type text in "
                                      "plaats van double precision");
    EXPECT_FALSE(table.isActive());
}

TEST(TableOpen, WithoutAliasFileTheAliasIsUnknown)
{
    TempDatabase db;
    // The other tests open the same alias with success, so only the file named here can be the
    // cause of the error. The variable must be changed before the table looks the alias up.
    qputenv("ZYL_ALIASES", QDir(db.dir()).filePath("geen.ini").toUtf8());
    Table table;
    table.setDatabaseName(QStringLiteral("ZYL08"));
    table.setTableName(GiftTables::pgaGiften().name);
    table.setFieldDefs(GiftTables::pgaGiften().fields);
    const QString message = openError(table);
    EXPECT_TRUE(message.contains("ZYL08")) << message.toStdString();
}

} // namespace
