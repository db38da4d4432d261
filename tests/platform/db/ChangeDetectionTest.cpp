#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "OpenError.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"
#include "platform/db/Money.h"
#include "platform/db/Query.h"
#include "platform/db/ReadTransaction.h"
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

// A rollback undoes what rows read inside the transaction held: they are read again.
TEST(RefreshRead, AfterARollbackReadsWhatIsStored)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    ASSERT_TRUE(f.open());
    {
        Transaction transaction(Connection::forAlias(QStringLiteral("ZYL08")));
        runOnEngine(R"(UPDATE "Pga_Giften.db" SET BEDRAG = 5)");
        f.t.gifts.refresh();
        EXPECT_EQ(lineAmounts(f.t.gifts), QStringList{"5"});
    }

    f.t.gifts.refresh();

    EXPECT_EQ(lineAmounts(f.t.gifts), QStringList{"100"});
}

// The first line's amount typed and stored through the table.
void storeFirstAmount(Table &gifts, double amount)
{
    gifts.first();
    gifts.edit();
    gifts.fieldByName("BEDRAG").setMoney(Money::fromDouble(amount));
    gifts.post();
}

// The lines as the table holds them: amount and description.
QStringList heldLines(Table &t)
{
    QStringList result;
    for (int r = 0; r < t.recordCount(); ++r)
        result.append(t.valueAt(r, t.fieldByName("BEDRAG").index()).toString() + "|"
                      + t.valueAt(r, t.fieldByName("OMSCHRIJVING").index()).toString());
    return result;
}

// Every other line of the taxpayer gets the description when a line's amount is stored.
void describeOthersOnUpdate(TempDatabase &db, const QString &description)
{
    const QString update = QStringLiteral("UPDATE Pga_Giften SET OMSCHRIJVING = '%1' "
                                          "WHERE ID = NEW.ID AND NR <> NEW.NR;")
                               .arg(description);
    if (TempDatabase::onSqlite()) {
        db.exec(QStringLiteral("CREATE TRIGGER describe_others AFTER UPDATE OF BEDRAG ON "
                               "Pga_Giften BEGIN %1 END")
                    .arg(update));
        return;
    }
    db.exec(QStringLiteral("CREATE FUNCTION describe_others() RETURNS trigger LANGUAGE plpgsql "
                           "AS $$BEGIN %1 RETURN NULL; END$$")
                .arg(update));
    db.exec(QStringLiteral("CREATE TRIGGER describe_others AFTER UPDATE OF BEDRAG ON Pga_Giften "
                           "FOR EACH ROW EXECUTE FUNCTION describe_others()"));
}

struct RefreshAfterPostCase
{
    const char *name;
    std::function<void(LinkedGiftsDatabase &)> store;
    bool readsAgain; // on SQLite
    QStringList shown;
};

class RefreshAfterPost : public testing::TestWithParam<RefreshAfterPostCase>
{
};

// A table's own post changes the one stored row as it changes the row held: the rows held are
// then what a read would give, unless the post moved the row or something else changed.
TEST_P(RefreshAfterPost, ReadsTheLinesAgainOnlyWhenTheyMayDifferFromThoseHeld)
{
    LinkedGiftsDatabase f({{"1", 100.0, "a"}, {"2", 200.0, "b"}});
    ASSERT_TRUE(f.open());
    GetParam().store(f);

    const qint64 before = Connection::statementCount();
    f.t.gifts.refresh();

    const bool readsAgain = GetParam().readsAgain || !TempDatabase::onSqlite();
    EXPECT_EQ(Connection::statementCount() - before, readsAgain ? 1 : 0);
    EXPECT_EQ(heldLines(f.t.gifts), GetParam().shown);
}

const RefreshAfterPostCase refreshAfterPostCases[] = {
    {"AnAmountStored",
     [](LinkedGiftsDatabase &f) { storeFirstAmount(f.t.gifts, 150); },
     false,
     {"150|a", "200|b"}},
    {"AnAmountStoredInATransaction",
     [](LinkedGiftsDatabase &f) {
         Transaction transaction(Connection::forAlias(QStringLiteral("ZYL08")));
         storeFirstAmount(f.t.gifts, 150);
         transaction.commit();
     },
     false,
     {"150|a", "200|b"}},
    {"AnAmountStoredInATransactionRolledBack",
     [](LinkedGiftsDatabase &f) {
         Transaction transaction(Connection::forAlias(QStringLiteral("ZYL08")));
         storeFirstAmount(f.t.gifts, 150);
     },
     true,
     {"100|a", "200|b"}},
    {"AnotherConnectionAddedALineBefore",
     [](LinkedGiftsDatabase &f) {
         f.db.addGift(f.id, "1", 300.0, "c");
         storeFirstAmount(f.t.gifts, 150);
     },
     true,
     {"150|a", "200|b", "300|c"}},
    {"TheLineMovedToAnotherTaxpayer",
     [](LinkedGiftsDatabase &f) {
         f.t.gifts.edit();
         f.t.gifts.fieldByName("ID").setInteger(f.id + 1);
         f.t.gifts.post();
     },
     true,
     {"200|b"}},
    {"ATriggerChangedAnotherLine",
     [](LinkedGiftsDatabase &f) {
         describeOthersOnUpdate(f.db, "c");
         f.t.gifts.refresh(); // read under the new structure
         storeFirstAmount(f.t.gifts, 150);
     },
     true,
     {"150|a", "200|c"}},
};

INSTANTIATE_TEST_SUITE_P(Table, RefreshAfterPost, testing::ValuesIn(refreshAfterPostCases),
                         caseName<RefreshAfterPostCase>);

// The opens of a read transaction read one state of the database; another connection's
// commit during it is read once it ended.
TEST(ReadTransaction, AfterItEndsTheLinesCommittedDuringItAreRead)
{
    LinkedGiftsDatabase f({{"1", 100.0}});
    {
        const ReadTransaction reading(Connection::forAlias(QStringLiteral("ZYL08")));
        f.t.payers.open();
        f.db.addGift(f.id, "1", 300.0);
        f.t.gifts.open();
        EXPECT_EQ(lineAmounts(f.t.gifts),
                  TempDatabase::onSqlite() ? QStringList({"100"}) : QStringList({"100", "300"}));
    }

    f.t.gifts.refresh();
    EXPECT_EQ(lineAmounts(f.t.gifts), QStringList({"100", "300"}));
}

// On SQLite by the schema cookie, read again once the data version moved; a server's lookups
// are forgotten when a statement fails.
TEST(ReadTransaction, AfterItEndsAStructureChangedDuringItIsFound)
{
    if (!TempDatabase::onSqlite())
        GTEST_SKIP() << "SQLite's schema cookie";
    LinkedGiftsDatabase f({{"1", 100.0}});
    {
        const ReadTransaction reading(Connection::forAlias(QStringLiteral("ZYL08")));
        ASSERT_TRUE(f.open());
        f.db.exec("ALTER TABLE Pga_Giften RENAME TO Weg");
    }
    f.t.gifts.close();

    EXPECT_EQ(openError(f.t.gifts), QStringLiteral("Tabel niet gevonden: Pga_Giften"));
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
