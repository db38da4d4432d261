/*
 * Runs two workstation programs against one database and compares the stored rows with what was
 * typed. The first test lets both edit the same gift line, the second lets them work on different
 * taxpayers at the same time. Commands go out with send, which waits for the answer, so the order
 * of the steps across the two programs is fixed. The fixture's own connection reads the tables
 * afterwards.
 */
#include "ServerFixture.h"
#include "WorkstationProcess.h"

namespace {

const QString storeFailed = QStringLiteral("[Error] Fout bij opslaan (Giften)/Pga ");
const QString changedElsewhere = QStringLiteral(
    "Fout: Het record is intussen door een andere gebruiker gewijzigd of verwijderd "
    "(tabel Pga_Giften)");

using TwoWorkstations = ServerFixture;

QString openCommand(int taxpayer, int role)
{
    return QStringLiteral("open %1 %2").arg(taxpayer).arg(role);
}

// Both programs read the line at 100. Once the first has stored 250, the second's edit rests on an
// amount that is no longer there, so its store must not replace the 250.
TEST_F(TwoWorkstations, TheSecondStoreOfOneLineIsRefusedAndKeepsWhatWasTyped)
{
    const int id = db->addTaxpayer("Jansen", "", "N");
    db->addGift(id, "1", 100.0);
    db->addTotals(id);
    WorkstationProcess first;
    WorkstationProcess second;
    EXPECT_EQ(first.send(openCommand(id, 1)), QStringList());
    EXPECT_EQ(second.send(openCommand(id, 1)), QStringList());
    EXPECT_EQ(first.send("type 0 BEDRAG 250"), QStringList());
    EXPECT_EQ(second.send("type 0 BEDRAG 300"), QStringList());

    EXPECT_EQ(first.send("post"), QStringList());
    EXPECT_EQ(second.send("post"), QStringList({storeFailed, changedElsewhere}));

    EXPECT_EQ(lines(id), QStringList{"1|250"});
    EXPECT_EQ(second.send("show"), QStringList{"Edit|1|300"});
    // Cancel drops the typed 300 and refresh fetches the 250, so the next edit starts from the
    // stored line and its store is accepted.
    EXPECT_EQ(second.send("cancel"), QStringList());
    EXPECT_EQ(second.send("refresh"), QStringList());
    EXPECT_EQ(second.send("show"), QStringList{"Browse|1|250"});
    EXPECT_EQ(second.send("type 0 BEDRAG 300"), QStringList());
    EXPECT_EQ(second.send("post"), QStringList());
    EXPECT_EQ(lines(id), QStringList{"1|300"});
}

// Each workstation appends and stores lines for a taxpayer of its own, both with a line
// pending at the same time, recalculating now and then, and closes its call.
TEST_F(TwoWorkstations, OnDifferentTaxpayersAtOnceEveryTotalComesOutRight)
{
    // No workstation opens this taxpayer. Its rows are kept here and compared at the end, which
    // shows that the stores and totals stay with their own ID.
    const int bystander = db->addTaxpayer("Derde", "", "N");
    db->addGift(bystander, "1", 7.0);
    db->exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, DR_GIFTEN) VALUES (?, 7, 60)", {bystander});
    db->exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 7)", {bystander});
    const QStringList bystanderRows = rowsOf(bystander);
    struct Desk
    {
        int taxpayer;
        int role;
        int unit; // the amounts typed are multiples of it
        WorkstationProcess process{};
        double sums[2] = {0, 0};
        QStringList typed{};
    };
    // The units keep the amounts apart, 10 to 80 against 1000 to 8000, so a line or total that
    // lands with the wrong taxpayer shows in the comparison.
    Desk desks[2] = {{db->addTaxpayer("Jansen", "", "N"), 1, 10},
                     {db->addTaxpayer("Bakker", "Visser", "J"), 2, 1000}};
    for (Desk &desk : desks) {
        db->addTotals(desk.taxpayer);
        EXPECT_EQ(desk.process.send(openCommand(desk.taxpayer, desk.role)), QStringList());
    }
    // Two inner loops, because a single one would store the first desk's line before the second
    // had typed its own.
    for (int i = 1; i <= 8; ++i) {
        for (Desk &desk : desks) {
            const int cat = i % 3 ? 1 : 2;
            const int amount = desk.unit * i;
            EXPECT_EQ(desk.process.send(QStringLiteral("append %1 %2").arg(cat).arg(amount)),
                      QStringList());
            desk.sums[cat - 1] += amount;
            desk.typed.append(QStringLiteral("%1|%2").arg(cat).arg(amount));
        }
        for (Desk &desk : desks) {
            EXPECT_EQ(desk.process.send("post"), QStringList());
            if (i % 3 == 0) {
                EXPECT_EQ(desk.process.send("recalc"), QStringList());
            }
        }
    }
    for (Desk &desk : desks)
        EXPECT_EQ(desk.process.send("close"), QStringList());

    for (const Desk &desk : desks) {
        EXPECT_EQ(lines(desk.taxpayer), desk.typed);
        // A single distinct value means that all of the desk's lines carry its role.
        EXPECT_EQ(db->rows("SELECT DISTINCT AANGEVER FROM Pga_Giften WHERE ID = ?", {desk.taxpayer}),
                  QStringList{QString::number(desk.role)});
        EXPECT_EQ(db->rows("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?",
                           {desk.taxpayer}),
                  QStringList{QStringLiteral("%1|%2").arg(desk.sums[0]).arg(desk.sums[1])});
        // QString::number gives six significant digits by default, so totals must stay below a
        // million to be written plainly.
        EXPECT_EQ(db->rows("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?", {desk.taxpayer}),
                  QStringList{QString::number(desk.sums[0] + desk.sums[1])});
    }
    EXPECT_EQ(rowsOf(bystander), bystanderRows);
}

} // namespace
