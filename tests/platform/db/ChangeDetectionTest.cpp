#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A statement run through the engine's own connection, as the totals recalculation runs.
void runOnEngine(const QString &sql)
{
    Query q;
    q.setDatabaseName(QStringLiteral("ZYL08"));
    q.sql().append(sql);
    q.execSQL();
}

struct RefreshReadCase
{
    const char *name;
    std::function<void(TempDatabase &, int taxpayer)> meanwhile;
    bool readsAgain; // on SQLite; a server's tables are read again at every refresh
    QStringList shown;
};

class RefreshRead : public testing::TestWithParam<RefreshReadCase>
{
};

TEST_P(RefreshRead, ReadsTheLinesAgainOnlyWhenTheyMayHaveChanged)
{
    LinkedGiftsDatabase f({{"1", 100.0}, {"2", 200.0}});
    f.db.addTotals(f.id);
    ASSERT_TRUE(f.open());
    f.t.gifts.refresh();
    GetParam().meanwhile(f.db, f.id);

    const qint64 before = Connection::statementCount();
    f.t.gifts.refresh();

    const bool readsAgain = GetParam().readsAgain || !TempDatabase::onSqlite();
    EXPECT_EQ(Connection::statementCount() - before, readsAgain ? 1 : 0);
    EXPECT_EQ(lineAmounts(f.t.gifts), GetParam().shown);
}

const RefreshReadCase refreshReadCases[] = {
    {"NothingChanged", [](TempDatabase &, int) {}, false, {"100", "200"}},
    {"AnotherConnectionAddedALine",
     [](TempDatabase &db, int a) { db.addGift(a, "1", 300.0); },
     true,
     {"100", "200", "300"}},
    {"AnotherConnectionChangedAnotherTable",
     [](TempDatabase &db, int) { db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 1"); },
     true,
     {"100", "200"}},
    {"ThisConnectionChangedAnotherTable",
     [](TempDatabase &, int) { runOnEngine(R"(UPDATE "Tot_Pga.db" SET NORM_GIFTEN = 1)"); },
     false,
     {"100", "200"}},
    {"ThisConnectionChangedALine",
     [](TempDatabase &, int) {
         runOnEngine(R"(UPDATE "Pga_Giften.db" SET BEDRAG = 5 WHERE BEDRAG = 100)");
     },
     true,
     {"5", "200"}},
    {"ThisConnectionDeletedEveryLineAtOnce",
     [](TempDatabase &, int) { runOnEngine(R"(DELETE FROM "Pga_Giften.db")"); },
     true,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Table, RefreshRead, testing::ValuesIn(refreshReadCases),
                         caseName<RefreshReadCase>);

// Inside a write transaction no other connection commits, so what a read there is stamped with
// holds to its end; a later transaction reads what was committed in between.
TEST(RefreshRead, InALaterTransactionReadsWhatWasCommittedBetween)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    ASSERT_TRUE(f.open());
    const Connection connection = Connection::forAlias(QStringLiteral("ZYL08"));
    {
        Transaction transaction(connection);
        f.t.gifts.refresh();
        transaction.commit();
    }
    f.db.addGift(f.id, "1", 300.0);

    Transaction transaction(connection);
    f.t.gifts.refresh();
    EXPECT_EQ(lineAmounts(f.t.gifts), QStringList({"100", "300"}));
    transaction.commit();
}

struct ChangedFieldsCase
{
    const char *name;
    std::function<void(Table &)> change;
    bool refused; // updates of BEDRAG are refused
    QStringList onDisk;
};

class ChangedFields : public testing::TestWithParam<ChangedFieldsCase>
{
};

TEST_P(ChangedFields, APostWritesTheChangedFieldsOnlyAndAnUnchangedRowNotAtAll)
{
    LinkedGiftsDatabase f({{"1", 100.0, "Kerk"}});
    ASSERT_TRUE(f.open());
    f.db.refuseUpdates("Pga_Giften", "BEDRAG vast", "BEDRAG");
    f.t.gifts.edit();
    GetParam().change(f.t.gifts);

    QString refusal;
    try {
        f.t.gifts.post();
    } catch (const EngineError &error) {
        refusal = error.message();
    }

    EXPECT_EQ(refusal, GetParam().refused ? TempDatabase::refusedText("BEDRAG vast") : QString());
    EXPECT_EQ(f.t.gifts.state(), GetParam().refused ? DataSetState::Edit : DataSetState::Browse);
    EXPECT_EQ(f.db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften"), GetParam().onDisk);
}

const ChangedFieldsCase changedFieldsCases[] = {
    {"NothingTyped", [](Table &) {}, false, {"1|Kerk|100"}},
    {"SameAmountTypedAgain",
     [](Table &t) { t.fieldByName("BEDRAG").setMoney(Money::fromWhole(100)); },
     false,
     {"1|Kerk|100"}},
    {"OtherFieldChanged",
     [](Table &t) { t.fieldByName("CAT").setString("2"); },
     false,
     {"2|Kerk|100"}},
    {"DescriptionEmptied",
     [](Table &t) { t.fieldByName("OMSCHRIJVING").clear(); },
     false,
     {"1|NULL|100"}},
    {"AmountChanged",
     [](Table &t) { t.fieldByName("BEDRAG").setMoney(Money::fromWhole(150)); },
     true,
     {"1|Kerk|100"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ChangedFields, testing::ValuesIn(changedFieldsCases),
                         caseName<ChangedFieldsCase>);

} // namespace
