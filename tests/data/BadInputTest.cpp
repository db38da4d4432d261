/*
 * Drives the module through opens, posts and closes that must fail or store nothing: a missing
 * table or index, an unknown taxpayer, a held write lock, a share outside 0 to 100, and a database
 * or table that may not be written. Tests seed rows through db and compare snapshot() and the
 * dialog texts before and after. A broken or read-only database must be set up before openCall(),
 * because it is found at the open; the lock is taken after it, because it has to hit a post or a
 * close. Where a failure can be mended, the same action is tried again and must then store
 * everything.
 */
#include "GiftDataFixture.h"

#include "platform/EAbort.h"
#include "platform/Exception.h"
#include "platform/db/AliasFile.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <typeinfo>

namespace {

// Gives the taxpayer a row in every table that the tests here write to. The stored sums 5, 6 and
// 11 do not match the lines of 100 and 40, so an unwanted recalculation shows up in a snapshot.
void seedCompleteTaxpayer(GiftDataFixture &, TempDatabase &db, int id)
{
    db.addGift(id, "1", 100.0);
    db.addGift(id, "2", 40.0);
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU) VALUES (?, 5, 6)", {id});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, 12.5)", {id});
    db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 11)", {id});
}

struct OpenFailureCase
{
    const char *name;
    // An SQL statement run before the call opens, which takes away something that the open needs.
    const char *breakage;
    QString message;
};

class OpenFailure
    : public GiftDataFixture
    , public ::testing::WithParamInterface<OpenFailureCase>
{
};

TEST_P(OpenFailure, ReportsTheEngineErrorAndTheCloseWritesNothing)
{
    seedCompleteTaxpayer(*this, db, taxpayer);
    db.exec(GetParam().breakage);
    const QStringList before = snapshot();
    openCall();
    EXPECT_EQ(dialogs.texts(), QStringList{"Fout bij openen tabellen \n\r" + GetParam().message});
    EXPECT_FALSE(module.tablesReady());
    // The gift lines, which could be read, stay visible after the failure: two rows, both of this
    // taxpayer.
    EXPECT_EQ(shown(*module.Tbl_Pga_Giften, {"ID"}),
              QStringList({QString::number(taxpayer), QString::number(taxpayer)}));
    for (Table *t : module.findChildren<Table *>()) {
        // Only tables that did open are tried; those must refuse an edit, as the set as a whole is
        // not ready.
        if (t->isActive()) {
            EXPECT_THROW(t->edit(), EngineError) << t->objectName().toStdString();
        }
    }
    // Keeps the close from skipping the recalculation merely because the totals count as current;
    // that nothing is written must come from the failed open.
    module.setGiftTotalsCurrent(false);

    EXPECT_NO_THROW(closeCall());
    // A second close must be as harmless as the first and add no message.
    EXPECT_NO_THROW(closeCall());

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The opens read under one read transaction, which the failure ends: the engine's next
// write on the connection is stored.
TEST_P(OpenFailure, LeavesNoTransactionOpenForTheNextWrite)
{
    seedCompleteTaxpayer(*this, db, taxpayer);
    db.exec(GetParam().breakage);
    openCall();
    Query query;
    query.setDatabaseName(QStringLiteral("ZYL08"));
    query.sql().append(R"(UPDATE "Tot_Pga.db" SET DR_GIFTEN = 7 WHERE ID = :IDD)");
    query.setParam(QStringLiteral("IDD"), taxpayer);

    EXPECT_NO_THROW(query.execSQL());
    EXPECT_EQ(stored("Tot_Pga", "DR_GIFTEN").toInt(), 7);
}

// The first case fails while a table is opened, the second while tables are linked through an
// index. Both messages name the missing part and the table with its extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(OpenFailureCase{"MissingPartnerFinalTotals", "DROP TABLE P_Totalen",
                                      "Tabel niet gevonden: P_Totalen.DB"},
                      OpenFailureCase{"MissingIndexWhenLinking",
                                      "DROP INDEX \"B_Totalen.Index_Totalen\"",
                                      "Index niet gevonden: Index_Totalen van tabel B_Totalen.DB"}),
    caseName<OpenFailureCase>);

struct UnknownTaxpayerCase
{
    const char *name;
    bool afterACallForAnother;
};

class UnknownTaxpayer
    : public GiftDataFixture
    , public ::testing::WithParamInterface<UnknownTaxpayerCase>
{
};

TEST_P(UnknownTaxpayer, ShowsNothingRefusesEditsAndWritesNothing)
{
    // An earlier call for another taxpayer could leave rows in the tables, and none of them may
    // show up in the call for the unknown one.
    if (GetParam().afterACallForAnother) {
        openCall(1, other);
        closeCall();
    }
    // Taken after the earlier call, whose close may write totals of its own.
    const QStringList before = snapshot();
    // Larger than both seeded numbers, so it matches neither of them.
    const int unknown = other + taxpayer + 100;
    openCall(1, unknown);

    EXPECT_EQ(dialogs.texts(), QStringList{"Kan record niet vinden"});
    // Each table is tried, since a single one that accepted a new row could store data under a
    // number that does not exist.
    for (Table *t : module.findChildren<Table *>()) {
        EXPECT_EQ(t->recordCount(), 0) << t->objectName().toStdString();
        EXPECT_THROW(t->edit(), EngineError) << t->objectName().toStdString();
        EXPECT_THROW(t->append(), EngineError) << t->objectName().toStdString();
    }
    module.setGiftTotalsCurrent(false);
    leaveGiftsPage();
    closeCall();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialogs.texts(), QStringList{"Kan record niet vinden"});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownTaxpayer,
                         ::testing::Values(UnknownTaxpayerCase{"FirstCall", false},
                                           UnknownTaxpayerCase{"AfterACallForAnother", true}),
                         caseName<UnknownTaxpayerCase>);

// The call is already open when a test takes the lock, so it is the post or the close that meets
// it, not the open. The lock is held through db, whose connection is not the module's, and lasts
// until the ROLLBACK.
class LockedDatabase : public GiftDataFixture
{
protected:
    LockedDatabase()
    {
        seedCompleteTaxpayer(*this, db, taxpayer);
        openCall();
    }
    void lock() { db.holdWriteLock(); }
    void unlock() { db.exec("ROLLBACK"); }
};

TEST_F(LockedDatabase, PostFailsWithTheMessageKeepsTheRowAndSucceedsOnceTheLockIsGone)
{
    typeGift("1", "250");
    typeShare("30");
    lock();
    try {
        module.PostPendingGiftEdits();
        ADD_FAILURE() << "the store did not fail";
    } catch (const EngineError &error) {
        // The engine's own text travels in the exception, while the dialog shows the module's
        // general message.
        EXPECT_EQ(error.message(), TempDatabase::lockedText());
    }
    EXPECT_EQ(dialogs.texts(), QStringList{"Fout bij opslaan (Giften)/Pga "});
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
    EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("BEDRAG").asMoney(), Money::fromWhole(250));
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->state(), DataSetState::Edit); // not tried
    unlock();

    // Nothing is typed again: the line and the share that stayed pending are stored by the same
    // call.
    module.PostPendingGiftEdits();

    EXPECT_EQ(db.rows("SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ? ORDER BY NR", {taxpayer}),
              QStringList({"1|100", "2|40", "1|250"}));
    EXPECT_EQ(stored("Pga_GiftenAlg", "AANDEELPARTNER"), 30.0);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(LockedDatabase, CloseFailsWhileLockedAndWritesTheTotalOfTheStoredLinesWhenTriedAgain)
{
    typeGift("1", "250");
    // The line is stored before the lock is taken, so what fails next is the close's own work and
    // not the posting.
    module.PostPendingGiftEdits();
    const QStringList before = snapshot();
    lock();
    if (TempDatabase::onSqlite()) {
        // The close waits for the write lock before anything else.
        EXPECT_THROW(closeCall(), EngineError);
        EXPECT_EQ(dialogs.texts(), QStringList());
    } else {
        // Here the close gets as far as the recalculation, whose first write meets the lock. The
        // failure is reported in a dialog, and EAbort then ends the close without a second
        // message.
        EXPECT_THROW(closeCall(), EAbort);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Fout in berekening Giften\n" + TempDatabase::lockedText()});
    }
    unlock();
    EXPECT_EQ(snapshot(), before);
    // The tables are still open, which is what makes the second close possible.
    EXPECT_TRUE(module.Tbl_Totalen->isActive());
    dialogs.clear();

    closeCall();

    // The lines are 100, 40 and 250. Category 1 gives 100 + 250 = 350, category 2 gives 40, and
    // together they make 390; the share of 12.5 comes from the seeded row.
    EXPECT_EQ(stored("B_Totalen", "PGA_GIFTEN"), 390.0);
    EXPECT_EQ(db.rows("SELECT NORM_GIFTEN, GIFTEN_PU, GIFTEN_AANDEELPAR FROM Tot_Pga WHERE ID = ?",
                      {taxpayer}),
              QStringList{"350|40|12.5"});
    EXPECT_EQ(dialogs.texts(), QStringList());
}

const QString shareTooHigh = "Percentage kan niet groter dan 100 % zijn ";
const QString shareBelowZero = "Percentage kan niet kleiner dan 0 % zijn ";

struct ShareLimitCase
{
    const char *name;
    QString share;   // typed, or as the host stored it
    QString refusal; // empty: the share passes
};

class ShareLimit
    : public GiftDataFixture
    , public ::testing::WithParamInterface<ShareLimitCase>
{
protected:
    // Runs the action and demands exactly an Exception with the case's text. Comparing the type
    // matters because the catch would also take a derived class.
    void expectRefused(const std::function<void()> &action)
    {
        try {
            action();
            ADD_FAILURE() << "the share was not refused";
        } catch (const Exception &error) {
            EXPECT_EQ(typeid(error), typeid(Exception));
            EXPECT_EQ(error.message(), GetParam().refusal);
        }
    }
    // The share must arrive in two tables: its own row, and the totals row to which the close
    // copies it.
    void expectStoredOnClose()
    {
        closeCall();
        const double share = Money::parse(GetParam().share).toDouble();
        EXPECT_EQ(stored("Pga_GiftenAlg", "AANDEELPARTNER"), share);
        EXPECT_EQ(stored("Tot_Pga", "GIFTEN_AANDEELPAR"), share);
    }
};

TEST_P(ShareLimit, AShareOutsideZeroToHundredIsNeverStored)
{
    const ShareLimitCase &c = GetParam();
    db.addTotals(taxpayer);
    db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 11)", {taxpayer});
    openCall();
    typeShare(c.share);
    // The share has been typed but not posted, so the snapshot holds the database without it.
    const QStringList before = snapshot();
    if (c.refusal.isEmpty()) {
        expectStoredOnClose();
        return;
    }
    expectRefused([&] { module.PostPendingGiftEdits(); });
    // There was no share row for this taxpayer, so typing began a new one; it stays in Insert with
    // the typed value.
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->state(), DataSetState::Insert);
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->fieldByName("AANDEELPARTNER").asMoney(),
              Money::parse(c.share));
    // The close meets the same pending share and must refuse it too, not only the post before it.
    expectRefused([&] { module.WriteBackGiftTotals(); });
    EXPECT_EQ(snapshot(), before);
}

// The host's own stored share is checked by the close as a typed one is.
TEST_P(ShareLimit, AShareTheHostStoredOutsideZeroToHundredStopsTheClose)
{
    const ShareLimitCase &c = GetParam();
    db.addTotals(taxpayer);
    // Written straight into the database, past the check that a typed share goes through.
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER) VALUES (?, ?)",
            {taxpayer, Money::parse(c.share).toDouble()});
    openCall();
    const QStringList before = snapshot();
    if (c.refusal.isEmpty()) {
        expectStoredOnClose();
        return;
    }
    expectRefused([&] { module.WriteBackGiftTotals(); });
    EXPECT_EQ(snapshot(), before);
}

// The shares 100,4 and -0,4 would round to 100 and 0, so a check on whole percentages would let
// them pass. One ten-thousandth outside the range is already refused, while 0 and 100 themselves
// are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareLimit,
    ::testing::Values(ShareLimitCase{"HundredAndFifty", "150", shareTooHigh},
                      ShareLimitCase{"HalfOverHundred", "100,5", shareTooHigh},
                      ShareLimitCase{"JustOverHundred", "100,4", shareTooHigh},
                      ShareLimitCase{"TenThousandthOverHundred", "100,0001", shareTooHigh},
                      ShareLimitCase{"HundredPasses", "100", {}},
                      ShareLimitCase{"TwelveAndAHalfPasses", "12,5", {}},
                      ShareLimitCase{"ZeroPasses", "0", {}},
                      ShareLimitCase{"TenThousandthBelowZero", "-0,0001", shareBelowZero},
                      ShareLimitCase{"JustBelowZero", "-0,4", shareBelowZero},
                      ShareLimitCase{"HalfBelowZero", "-0,5", shareBelowZero},
                      ShareLimitCase{"MinusTen", "-10", shareBelowZero}),
    caseName<ShareLimitCase>);

// A database that stores nothing: on SQLite a file whose write bits are off, on a server a
// session that is read-only. Said once at the open; nothing is recalculated or written back,
// also for sums that do not match the lines.
class ReadOnlyDatabase : public GiftDataFixture
{
protected:
    // Must run before openCall(): on PostgreSQL the setting holds for sessions that start after
    // it, so one that is already open would still write. Seeding has to come earlier still.
    void makeReadOnly()
    {
        if (TempDatabase::onSqlite())
            QFile::setPermissions(db.file(), QFile::ReadOwner | QFile::ReadGroup);
        else
            db.exec(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on")
                        .arg(db.alias().database));
    }
    // Gives the write right back while db still exists, since the base class and its members are
    // destroyed after this body.
    ~ReadOnlyDatabase() override
    {
        if (TempDatabase::onSqlite())
            QFile::setPermissions(db.file(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

TEST_F(ReadOnlyDatabase, IsSaidOnceAtTheOpenAndNothingIsRecalculatedOrWritten)
{
    seedCompleteTaxpayer(*this, db, taxpayer);
    // Gives the module sums that are wrong for the lines, so that leaving the page or closing
    // would have something to correct.
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 1 WHERE ID = ?", {taxpayer});
    makeReadOnly();
    const QStringList before = snapshot();

    openCall();

    EXPECT_EQ(dialogs.texts(), QStringList{"De database is alleen te lezen: wijzigingen worden "
                                           "niet opgeslagen."});
    EXPECT_TRUE(module.databaseReadOnly());
    EXPECT_FALSE(module.tablesReady());
    // Reading still works: both lines are shown, but a new line or a change of the share is
    // refused.
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 2);
    EXPECT_THROW(module.Tbl_Pga_Giften->append(), EngineError);
    EXPECT_THROW(module.Tbl_Pga_GiftenAlg->edit(), EngineError);
    leaveGiftsPage();
    closeCall();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// On a server: a user who may read the return but not update one of the tables the module
// writes. Found at the open like a read-only database.
class TableWithoutUpdateRight : public GiftDataFixture
{
protected:
    // Makes a new login, grants it every table right except UPDATE on the one table, and points
    // the alias at it. It must run after seeding and before openCall(), so that the module
    // connects as this user.
    void openAsUserWithoutUpdateRight(const QString &table)
    {
        // The Id128 form has only hexadecimal digits, so the password needs no escaping in the SQL
        // text or in the password file, where a colon separates the fields.
        const QString password = QUuid::createUuid().toString(QUuid::Id128);
        db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password));
        db.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                               "public TO %1")
                    .arg(role));
        // The stored name may differ in case from the one asked for, so it is looked up without
        // regard to case and then quoted as it is stored.
        for (const QString &stored : db.tableNames())
            if (stored.compare(table, Qt::CaseInsensitive) == 0)
                db.exec(QStringLiteral("REVOKE UPDATE ON %1 FROM %2")
                            .arg(TempDatabase::dialect().quoteIdentifier(stored), role));
        // The entries of an existing password file are kept and the new user's line is added after
        // them, so the logins used so far go on working.
        QFile pgpass(QFile::exists(previousPassFile) ? previousPassFile : QString());
        QByteArray lines = pgpass.open(QIODevice::ReadOnly) ? pgpass.readAll() : QByteArray();
        lines += QStringLiteral("*:*:*:%1:%2\n").arg(role, password).toUtf8();
        QFile ours(QDir(db.dir()).filePath(QStringLiteral("pgpass")));
        ASSERT_TRUE(ours.open(QIODevice::WriteOnly));
        ours.write(lines);
        ours.close();
        // On Unix the PostgreSQL client ignores a password file that the group or others can read.
        ours.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", ours.fileName().toUtf8());
        AliasInfo alias = db.alias();
        alias.user = role;
        AliasFile::write(alias);
        // A connection that is already open would keep its old user; closing all of them makes the
        // next one read the changed alias.
        Connection::closeAll();
    }
    ~TableWithoutUpdateRight() override
    {
        // On SQLite the test skips before it makes a role, so there is nothing to remove.
        if (TempDatabase::onSqlite())
            return;
        Connection::closeAll();
        qputenv("PGPASSFILE", previousPassFile.toUtf8());
        // PostgreSQL refuses to drop a role that still holds rights on tables, so those are taken
        // away first.
        db.exec(QStringLiteral("DROP OWNED BY %1").arg(role));
        db.exec(QStringLiteral("DROP ROLE %1").arg(role));
    }

    // Roles belong to the whole server and not to one database, so a random part keeps test runs
    // apart. The name has 9 + 32 = 41 characters, within PostgreSQL's default limit of 63, and
    // needs no quotes.
    const QString role = QStringLiteral("zyl_user_") + QUuid::createUuid().toString(QUuid::Id128);
    // Read when the fixture is built, before the test changes the variable, so that the destructor
    // can put it back.
    const QString previousPassFile = qEnvironmentVariable("PGPASSFILE");
};

TEST_F(TableWithoutUpdateRight, IsSaidOnceAtTheOpenAndNothingIsWritten)
{
    if (TempDatabase::onSqlite())
        GTEST_SKIP() << "rights on a table are a server's";
    seedCompleteTaxpayer(*this, db, taxpayer);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 1 WHERE ID = ?", {taxpayer});
    // One table without the right is enough: the whole call counts as read-only, although the user
    // may update the other tables.
    openAsUserWithoutUpdateRight(QStringLiteral("B_Totalen"));
    const QStringList before = snapshot();

    openCall();

    EXPECT_EQ(dialogs.texts(), QStringList{"De database is alleen te lezen: wijzigingen worden "
                                           "niet opgeslagen."});
    EXPECT_TRUE(module.databaseReadOnly());
    EXPECT_FALSE(module.tablesReady());
    leaveGiftsPage();
    closeCall();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

} // namespace
