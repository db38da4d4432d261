/*
 * Makes a store fail and checks what becomes of the pending row, the error and the data on disk.
 * The fixture sets up the cause, opens the tables and types into an edited or appended row; the
 * tests then call post(). PostFailure runs under both causes, while PostAfterLock reuses its
 * fixture for the write lock alone, which a ROLLBACK on the raw connection can end halfway through
 * a test.
 */
#include "CaseName.h"
#include "LinkedGiftsDatabase.h"
#include "platform/EAbort.h"
#include "platform/db/EngineError.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The lock can be lifted within a test; the file stays read-only until TearDown and is used on
// SQLite only.
enum class Cause { WriteLockElsewhere, ReadOnlyFile };
enum class Pending { Edit, Insert };

struct FailureCase
{
    const char *name;
    Cause cause;
    Pending pending;
};

// A taxpayer with one gift line of 100 and a failure cause in place before the engine
// opens the tables; the pending row is typed, not yet stored.
class PostFailure
    : public testing::TestWithParam<FailureCase>
    , protected LinkedGiftsDatabase
{
protected:
    PostFailure()
        : LinkedGiftsDatabase({{"1", 100.0}})
    {
    }

    void SetUp() override
    {
        // Has to come before the file is made read-only. The engine's store does not write this
        // field, so 'keep' must still be there after a successful edit.
        db.exec("UPDATE Pga_Giften SET HOST_NOTITIE = 'keep'");
        if (GetParam().cause == Cause::ReadOnlyFile && !TempDatabase::onSqlite())
            GTEST_SKIP() << "a read-only file is SQLite's: a server has no file of the client's";
        if (GetParam().cause == Cause::ReadOnlyFile)
            QFile::setPermissions(db.file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        else
            db.holdWriteLock();
        // Opening comes after the cause is in place, so reading has to work while writing cannot.
        ASSERT_TRUE(open());
        t.gifts.onPostError = [this](Table &, EngineError &error, DataAction &) {
            postErrors.append(error.message());
        };
        if (GetParam().pending == Pending::Edit)
            t.gifts.edit();
        else
            t.gifts.append();
        t.gifts.fieldByName("CAT").setString("2");
        // Units are ten-thousandths: 455000 is the 45.5 that the queries below look for.
        t.gifts.fieldByName("BEDRAG").setMoney(Money::fromUnits(455000));
        onDisk = diskRows();
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no permissions were changed, so the
        // database is asked for again here. The result of the ROLLBACK is ignored, because there
        // may be no transaction left to end.
        if (GetParam().cause == Cause::ReadOnlyFile && TempDatabase::onSqlite())
            QFile::setPermissions(db.file(), QFile::ReadOwner | QFile::WriteOwner);
        else
            db.raw().exec(QStringLiteral("ROLLBACK")); // unless the test ended the lock
    }

    QStringList diskRows() { return db.rows("SELECT * FROM Pga_Giften ORDER BY NR"); }

    DataSetState pendingState() const
    {
        return GetParam().pending == Pending::Edit ? DataSetState::Edit : DataSetState::Insert;
    }

    QStringList postErrors;
    QStringList onDisk;
};

TEST_P(PostFailure, KeepsTheRowRaisesPostErrorAndChangesNothingOnDisk)
{
    QString raised;
    try {
        t.gifts.post();
        ADD_FAILURE() << "post succeeded";
    } catch (const EngineError &error) {
        raised = error.message();
    }
    EXPECT_FALSE(raised.isEmpty());
    // The handler must have run exactly once, with the same message that post() then raised.
    EXPECT_EQ(postErrors, QStringList({raised}));
    EXPECT_EQ(t.gifts.state(), pendingState());
    EXPECT_EQ(t.gifts.fieldByName("CAT").asString(), "2");
    EXPECT_EQ(t.gifts.fieldByName("BEDRAG").asMoney(), Money::fromUnits(455000));
    // The fixture types only CAT and BEDRAG, so on an appended row the ID must have been filled in
    // from the taxpayer.
    EXPECT_EQ(t.gifts.fieldByName("ID").asInteger(), id);
    EXPECT_EQ(diskRows(), onDisk);
    EXPECT_TRUE(t.gifts.flushBuffers()) << "the failed store left a transaction open";
}

const FailureCase failureCases[] = {
    {"EditWhileAnotherConnectionWrites", Cause::WriteLockElsewhere, Pending::Edit},
    {"InsertWhileAnotherConnectionWrites", Cause::WriteLockElsewhere, Pending::Insert},
    {"EditOnAReadOnlyFile", Cause::ReadOnlyFile, Pending::Edit},
    {"InsertOnAReadOnlyFile", Cause::ReadOnlyFile, Pending::Insert},
};

INSTANTIATE_TEST_SUITE_P(Table, PostFailure, testing::ValuesIn(failureCases), caseName<FailureCase>);

// A suite of its own, so that it can be instantiated with fewer cases than PostFailure.
class PostAfterLock : public PostFailure
{
};

TEST_P(PostAfterLock, SucceedsOnceTheLockIsGone)
{
    EXPECT_THROW(t.gifts.post(), EngineError);
    db.exec("ROLLBACK");
    t.gifts.post();
    EXPECT_EQ(t.gifts.state(), DataSetState::Browse);
    // An edited line keeps the 'keep' stored in SetUp; an inserted one has no HOST_NOTITIE. The
    // query sorts by NR downwards so that the new line comes first, and needs coalesce because
    // joining text with NULL gives NULL.
    const QString expected = GetParam().pending == Pending::Edit
                                 ? QString("%1|2|45.5|keep").arg(id)
                                 : QString("%1|2|45.5|NULL").arg(id);
    EXPECT_EQ(db.scalar("SELECT ID || '|' || CAT || '|' || BEDRAG || '|' || "
                        "coalesce(HOST_NOTITIE, 'NULL') FROM Pga_Giften ORDER BY NR DESC")
                  .toString(),
              expected);
}

TEST_P(PostAfterLock, RetriesWhenThePostErrorHandlerAsksForIt)
{
    int calls = 0;
    t.gifts.onPostError = [&](Table &, EngineError &, DataAction &action) {
        ++calls;
        // The lock ends inside the handler, so the second attempt succeeds within the same post()
        // call and nothing is thrown.
        db.exec("ROLLBACK");
        action = DataAction::Retry;
    };
    t.gifts.post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.gifts.state(), DataSetState::Browse);
    // One line, not two: the retry of an insert may not store the row twice.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Pga_Giften WHERE BEDRAG = 45.5").toInt(), 1);
}

TEST_P(PostAfterLock, AbortsSilentlyWhenThePostErrorHandlerAsksForIt)
{
    t.gifts.onPostError = [](Table &, EngineError &, DataAction &action) {
        action = DataAction::Abort;
    };
    // Abort replaces the EngineError by an EAbort, but the row stays pending as after any failed
    // post.
    EXPECT_THROW(t.gifts.post(), EAbort);
    EXPECT_EQ(t.gifts.state(), pendingState());
    EXPECT_EQ(diskRows(), onDisk);
}

// Picks the cases by position, so the two with the write lock must stay first in failureCases.
INSTANTIATE_TEST_SUITE_P(Table, PostAfterLock, testing::Values(failureCases[0], failureCases[1]),
                         caseName<FailureCase>);

} // namespace
