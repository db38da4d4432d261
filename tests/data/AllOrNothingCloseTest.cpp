#include "GiftDataFixture.h"
#include "TotalsInvariant.h"

#include "platform/Exception.h"
#include "platform/db/Table.h"

#include <functional>

namespace {

const QString storeFailed = QStringLiteral("Fout bij opslaan (Giften)/Pga ");
const QString refused = QStringLiteral("Geweigerd");

struct FailurePoint
{
    const char *name;
    std::function<void(TempDatabase &)> refuse;
    std::function<void(TempDatabase &)> allow;
    // The boxes the failed close shows, on SQLite and on PostgreSQL.
    std::function<QStringList()> boxes;
};

std::function<void(TempDatabase &)> allowing(const char *table)
{
    return [table](TempDatabase &db) { db.allowUpdates(table); };
}

QStringList none()
{
    return {};
}

QStringList storeFailedBox()
{
    return {storeFailed};
}

const FailurePoint failurePoints[] = {
    {"PendingLine", [](TempDatabase &db) { db.refuseInserts("Pga_Giften", refused); },
     allowing("Pga_Giften"), storeFailedBox},
    {"PendingShare", [](TempDatabase &db) { db.refuseUpdates("Pga_GiftenAlg", refused); },
     allowing("Pga_GiftenAlg"), none},
    {"Recalculation",
     [](TempDatabase &db) { db.refuseUpdates("Tot_Pga", refused, "NORM_GIFTEN, GIFTEN_PU"); },
     allowing("Tot_Pga"),
     [] { return QStringList{"Fout in berekening Giften\n" + TempDatabase::refusedText(refused)}; }},
    {"FinalTotal", [](TempDatabase &db) { db.refuseUpdates("B_Totalen", refused); },
     allowing("B_Totalen"), none},
    {"ShareWrittenBack",
     [](TempDatabase &db) { db.refuseUpdates("Tot_Pga", refused, "GIFTEN_AANDEELPAR"); },
     allowing("Tot_Pga"), storeFailedBox},
    // SQLite waits for the lock before the first step, PostgreSQL at the first write.
    {"LockedDatabase", [](TempDatabase &db) { db.holdWriteLock(); },
     [](TempDatabase &db) { db.exec("ROLLBACK"); },
     [] { return TempDatabase::onSqlite() ? QStringList() : QStringList{storeFailed}; }},
};

class FailedClose
    : public GiftDataFixture
    , public ::testing::WithParamInterface<FailurePoint>
{
protected:
    FailedClose()
    {
        addGifts({{"1", 100.0}, {"2", 40.0}});
        db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) "
                "VALUES (?, 100, 40, 100)",
                {taxpayer});
        db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 140)", {taxpayer});
        db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 12.5, '1')",
                {taxpayer});
        openCall();
    }
};

// A close stores the pending line and share, recalculates and writes back, or nothing of it:
// whichever step fails, the database and the tables stay as before the close, the typed
// values pending, and the next close after the cause is gone stores all of it.
TEST_P(FailedClose, LeavesEveryTableAsBeforeAndTheNextCloseStoresAll)
{
    const FailurePoint &c = GetParam();
    typeGift("1", "250");
    typeShare("30");
    const QStringList before = snapshot();
    const QStringList shownBefore = shown(*module.Tbl_Pga_Giften, {"CAT", "BEDRAG"});
    const int currentBefore = module.Tbl_Pga_Giften->recNo();
    c.refuse(db);

    EXPECT_THROW(module.WriteBackGiftTotals(), Exception);

    EXPECT_EQ(dialogs.texts(), c.boxes());
    c.allow(db);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(module.Tbl_Pga_Giften->state(), DataSetState::Insert);
    EXPECT_EQ(module.Tbl_Pga_Giften->fieldByName("BEDRAG").asMoney(), Money::fromWhole(250));
    EXPECT_EQ(shown(*module.Tbl_Pga_Giften, {"CAT", "BEDRAG"}), shownBefore);
    EXPECT_EQ(module.Tbl_Pga_Giften->recNo(), currentBefore);
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->state(), DataSetState::Edit);
    EXPECT_EQ(module.Tbl_Pga_GiftenAlg->fieldByName("AANDEELPARTNER").asMoney(),
              Money::fromWhole(30));
    for (Table *table : {module.Tbl_Totalen, module.Tbl_B_EindTotalen})
        EXPECT_EQ(table->state(), DataSetState::Browse) << table->objectName().toStdString();
    dialogs.clear();

    closeCall();

    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(db.rows("SELECT CAT, BEDRAG FROM Pga_Giften WHERE ID = ? ORDER BY NR", {taxpayer}),
              QStringList({"1|100", "2|40", "1|250"}));
    EXPECT_EQ(stored("Tot_Pga", "GIFTEN_AANDEELPAR"), 30.0);
    EXPECT_EQ(stored("Pga_GiftenAlg", "AANDEELPARTNER"), 30.0);
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedClose, ::testing::ValuesIn(failurePoints),
                         caseName<FailurePoint>);

struct ChangeElsewhereCase
{
    const char *name;
    bool finalTotalsRow; // the taxpayer has a B_Totalen row when the call opens
    const char *change;  // made by another workstation while the window is open
    QString kept;        // DR_GIFTEN afterwards
};

class ChangedElsewhere
    : public GiftDataFixture
    , public ::testing::WithParamInterface<ChangeElsewhereCase>
{
};

// The totals rows are read again under the close's lock: another workstation's change of a
// field the close does not write is kept, and its write of the same derived totals, or of a
// final totals row of its own, is written over with the total of the lines.
TEST_P(ChangedElsewhere, TheCloseWritesOverTheRowsAsTheyStandNow)
{
    const ChangeElsewhereCase &c = GetParam();
    addGifts({{"1", 100.0}, {"2", 40.0}});
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) VALUES (?, 100, 40, 60)",
            {taxpayer});
    if (c.finalTotalsRow)
        db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 140)", {taxpayer});
    openCall();
    typeGift("1", "250");
    leaveGiftsPage();

    db.exec(c.change, {taxpayer});
    closeCall();

    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(db.rows("SELECT DR_GIFTEN FROM Tot_Pga WHERE ID = ?", {taxpayer}),
              QStringList{c.kept});
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedElsewhere,
    ::testing::Values(
        ChangeElsewhereCase{"Threshold", true, "UPDATE Tot_Pga SET DR_GIFTEN = 250 WHERE ID = ?",
                            "250"},
        ChangeElsewhereCase{"SameSums", true,
                            "UPDATE Tot_Pga SET NORM_GIFTEN = 1, GIFTEN_PU = 2 WHERE ID = ?", "60"},
        ChangeElsewhereCase{"FinalTotal", true, "UPDATE B_Totalen SET PGA_GIFTEN = 5 WHERE ID = ?",
                            "60"},
        ChangeElsewhereCase{"FinalTotalsRowAdded", false,
                            "INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 5)", "60"}),
    caseName<ChangeElsewhereCase>);

} // namespace
