#include "platform/db/Transaction.h"
#include "LinkedGiftsDatabase.h"
#include "platform/db/EngineError.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class TransactionTest
    : public testing::Test
    , protected LinkedGiftsDatabase
{
protected:
    TransactionTest()
        : LinkedGiftsDatabase({{"1", 100.0}, {"2", 40.0}})
    {
    }

    void SetUp() override { ASSERT_TRUE(open()); }

    QStringList stored() { return db.rows("SELECT BEDRAG FROM Pga_Giften ORDER BY NR"); }

    void store(int row, const char *field, const QString &text)
    {
        t.gifts.moveTo(row);
        t.gifts.edit();
        t.gifts.fieldByName(field).setText(text);
        t.gifts.post();
    }
};

// The tables' writes inside a transaction reach nobody before it commits; one that fails
// undoes only itself, and the transaction goes on.
TEST_F(TransactionTest, AFailedWriteInsideUndoesOnlyItselfAndTheRestCommitsTogether)
{
    db.refuseUpdates("Pga_Giften", "Nee", "OMSCHRIJVING");
    Transaction transaction(Connection::forAlias("ZYL08"));
    t.gifts.append();
    t.gifts.fieldByName("CAT").setString("1");
    t.gifts.fieldByName("BEDRAG").setText("70");
    t.gifts.post();
    EXPECT_THROW(store(0, "OMSCHRIJVING", "kerk"), EngineError);
    t.gifts.cancel();
    store(1, "BEDRAG", "45");
    EXPECT_EQ(stored(), QStringList({"100", "40"}));

    transaction.commit();

    EXPECT_EQ(stored(), QStringList({"100", "45", "70"}));
    EXPECT_EQ(db.rows("SELECT OMSCHRIJVING FROM Pga_Giften WHERE BEDRAG = 100"),
              QStringList{"gift"});
}

// A transaction the database ended on its own (as SQLite does after a full disk) takes no
// more writes: one would be stored at once, outside the transaction that was to hold it.
TEST_F(TransactionTest, AWriteAfterTheDatabaseEndedTheTransactionIsRefused)
{
    const Connection connection = Connection::forAlias("ZYL08");
    Transaction transaction(connection);
    store(0, "BEDRAG", "150");
    QSqlQuery(connection.database()).exec(QStringLiteral("ROLLBACK"));

    EXPECT_THROW(store(1, "BEDRAG", "45"), EngineError);

    EXPECT_EQ(stored(), QStringList({"100", "40"}));
}

// Ended without a commit, nothing of it is stored; the writes after it are on their own again.
TEST_F(TransactionTest, NothingOfItIsStoredUnlessItCommits)
{
    {
        Transaction transaction(Connection::forAlias("ZYL08"));
        EXPECT_THROW(Transaction(Connection::forAlias("ZYL08")), EngineError);
        store(0, "BEDRAG", "150");
    }
    EXPECT_EQ(stored(), QStringList({"100", "40"}));

    store(1, "BEDRAG", "45");

    EXPECT_EQ(stored(), QStringList({"100", "45"}));
}

} // namespace
