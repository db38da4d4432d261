/*
 * Runs the import of a bank statement from the menu command to the stored gift lines. A test
 * writes a statement to a temporary folder, opens the window with the file choice replaced by that
 * path, and triggers the command; importWith plays the user's part in the modal preview.
 * Afterwards the stored lines, the messages and, after the close, the totals are compared. The
 * preview's keys are sent to the widget with the focus, so the dialog has to be active before work
 * starts.
 */
#include "WindowFixture.h"

#include "TotalsInvariant.h"
#include "platform/db/Table.h"
#include "window/GiftListCommands.h"
#include "window/StatementImport.h"
#include "window/StatementPreview.h"

#include <QAction>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// One booking on one line of the file. The texts go in as they are, so they must not contain "&"
// or "<". The debtor is the same in each entry, which is why the credit shows up in the preview as
// "Werkgever BV" and not under its creditor.
QByteArray entry(const char *amount, const char *currency, const char *creditDebit,
                 const char *date, const char *creditor, const char *remittance)
{
    return QByteArray("<Ntry><Amt Ccy=\"") + currency + "\">" + amount + "</Amt><CdtDbtInd>"
           + creditDebit + "</CdtDbtInd><BookgDt><Dt>" + date
           + "</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><Dbtr><Nm>Werkgever BV</Nm></Dbtr>"
             "<Cdtr><Nm>"
           + creditor
           + "</Nm></Cdtr><CdtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></CdtrAcct>"
             "</RltdPties><RmtInf><Ustrd>"
           + remittance + "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
}

QByteArray camt(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:"
           "20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt><Stmt>\n"
           + entries + "</Stmt></BkToCstmrStmt></Document>\n";
}

// A year of a person's statement: two gifts, one entered before, and what is no gift of 2008.
const QByteArray yearStatement = camt(
    entry("25.00", "EUR", "DBIT", "2008-03-10", "Stichting Hospice", "Gift maart")
    + entry("10.50", "EUR", "DBIT", "2008-04-01", "Kerk De Hoeksteen", "Collecte")
    + entry("1500.00", "EUR", "CRDT", "2008-04-25", "J. Jansen", "Salaris april")
    + entry("30.00", "EUR", "DBIT", "2009-01-05", "Voedselbank", "Gift")
    + entry("20.00", "USD", "DBIT", "2008-06-01", "Red Cross", "Donation")
    + entry("100.00", "EUR", "DBIT", "2008-12-20", "Stichting Vrienden van het Hospice",
            "Periodieke gift volgens akte van schenking 2008 termijn 4"));

class StatementImportTest : public WindowFixture
{
protected:
    // Replaces the file dialog by a function that returns the path at the time of the call, so
    // writeStatement may run before or after this.
    void open()
    {
        openWindow();
        auto *commands = window->findChild<GiftListCommands *>("GiftListCommands");
        ASSERT_NE(commands, nullptr);
        command = commands->Importeren1;
        import = window->findChild<StatementImport *>("StatementImport");
        ASSERT_NE(import, nullptr);
        import->chooseStatement = [this] { return statement;
    };
} void writeStatement(const QByteArray &bytes)
{
    // The same path is used for each statement; opening for writing empties the file, and the end
    // of the function closes it and writes out the bytes.
    statement = dir.filePath("afschrift.xml");
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
// Runs the command; the person's part in the preview, when it opens, is done by `work`.
void importWith(std::function<void(StatementPreview &)> work)
{
    // trigger() does not return while the modal preview is open, so the user's part is queued
    // beforehand and runs in the dialog's own event loop. If no preview opens, the flag stays
    // false.
    previewShown = false;
    QTimer::singleShot(0, [this, work] {
        auto *preview = qobject_cast<StatementPreview *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        previewShown = true;
        // What the window manager does for a new dialog; the offscreen platform does not.
        preview->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([preview] { return QApplication::activeWindow() == preview; }));
        work(*preview);
        // Closes a preview that work left open; otherwise trigger() would not come back.
        if (preview->isVisible())
            preview->reject();
    });
    command->trigger();
    // Back to the window, as the window manager does when the dialog closes.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
}
// Looks up the focus anew for each key, so the keys follow it within the dialog. The check stops a
// key from being sent to no widget at all.
static void key(int k)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k));
}
// Expects an item in every cell, also in those without text, since item() returns null for a cell
// that was never set.
static QStringList column(const StatementPreview &preview, int column)
{
    QStringList texts;
    for (int row = 0; row < preview.table()->rowCount(); ++row)
        texts << preview.table()->item(row, column)->text();
    return texts;
}
static int ticked(const StatementPreview &preview)
{
    int n = 0;
    for (int row = 0; row < preview.table()->rowCount(); ++row)
        n += preview.table()->item(row, StatementPreview::Tick)->checkState() == Qt::Checked;
    return n;
}

QTemporaryDir dir;
QString statement;
// Both belong to the window and are set by open(); they are valid only as long as that window
// exists.
QAction *command = nullptr;
StatementImport *import = nullptr;
bool previewShown = false;
}; // namespace

} // namespace

// The line being typed is stored first; the preview lists every transaction, none ticked,
// the one entered before marked, the others greyed with the reason; Space, the arrows, "2"
// and Enter store exactly the ticked rows, and the close puts the totals right.
TEST_F(StatementImportTest, TheTickedRowsBecomeGiftLinesAndTheTotalsFollow)
{
    // The description is put together as the import does it: name, date as day-month-year, and
    // remittance. That, with the equal amount, lets the preview recognise the booking.
    db.addGift(taxpayer, "1", 10.5, "Kerk De Hoeksteen 01-04-2008 Collecte");
    writeStatement(yearStatement);
    open();
    press(Qt::Key_Insert);
    type("1");
    press(Qt::Key_Return);
    type("boekje");
    press(Qt::Key_Return);
    // No Return follows the amount, so this line is still being edited when the import starts.
    type("5");
    importWith([](StatementPreview &preview) {
        EXPECT_EQ(QApplication::focusWidget(), preview.table());
        EXPECT_EQ(column(preview, StatementPreview::Name),
                  QStringList({"Stichting Hospice", "Kerk De Hoeksteen", "Werkgever BV",
                               "Voedselbank", "Red Cross", "Stichting Vrienden van het Hospice"}));
        EXPECT_EQ(column(preview, StatementPreview::Remark),
                  QStringList({"", "al ingevoerd", "bijschrijving, geen gift",
                               "uit 2009, niet uit het belastingjaar", "in USD, niet in euro's",
                               ""}));
        EXPECT_EQ(column(preview, StatementPreview::Amount),
                  QStringList({"25,00", "10,50", "1.500,00", "30,00", "20,00", "100,00"}));
        // The line entered before still has a category, while the three that are no gifts have
        // none.
        EXPECT_EQ(column(preview, StatementPreview::Category),
                  QStringList({"1", "1", "", "", "", "1"}));
        EXPECT_EQ(ticked(preview), 0);
        // The keys tick row 0, go down two to row 2, where Space has no effect on the credit, then
        // three more to row 5, which is ticked and given category 2. That makes two ticked rows.
        key(Qt::Key_Space); // the hospice
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Space); // a credit: not a gift
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_2);
        EXPECT_EQ(ticked(preview), 2);
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(previewShown);
    // The last description ends after "volgens": the remittance is shortened at the end of a word,
    // not in the middle of one.
    EXPECT_EQ(storedLines(),
              QStringList({"1|Kerk De Hoeksteen 01-04-2008 Collecte|10.5|1", "1|Boekje|5|1",
                           "1|Stichting Hospice 10-03-2008 Gift maart|25|1",
                           "2|Stichting Vrienden van het Hospice 20-12-2008 Periodieke gift "
                           "volgens|100|1"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
    // 10.5 + 5 + 25 = 40.5. The 100 went to category 2 and does not count here.
    EXPECT_EQ(db.scalar("SELECT NORM_GIFTEN FROM Tot_Pga WHERE ID = ?", {taxpayer}), 40.5);
}

// The row is ticked before Escape, so it is the leaving of the dialog that keeps it from being
// stored.
TEST_F(StatementImportTest, EscapeStoresNothing)
{
    writeStatement(yearStatement);
    open();
    importWith([](StatementPreview &) {
        key(Qt::Key_Space);
        key(Qt::Key_Escape);
    });
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    press(Qt::Key_F12);
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// One line over the amount limit: the other ticked line is not stored either.
TEST_F(StatementImportTest, ALineTheAmountLimitRefusesStoresNoneOfThem)
{
    // The first line, 50, is fine by itself; the second, 150 million, is over the limit of 100
    // million. The good one comes first, so it has to be undone or held back when the second
    // fails.
    writeStatement(camt(entry("50.00", "EUR", "DBIT", "2008-02-01", "Kerk", "Gift")
                        + entry("150000000.00", "EUR", "DBIT", "2008-02-02", "Fonds", "Legaat")));
    open();
    importWith([](StatementPreview &) {
        key(Qt::Key_Space);
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Enter);
    });
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(storedLines().isEmpty());
    // The open table has to be empty too, not only the database, or the grid would go on showing
    // the line.
    EXPECT_EQ(module.Tbl_Pga_Giften->recordCount(), 0);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join("; ").toStdString();
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages()[0].text, "Fout bij importeren; er is niets opgeslagen\n"
                                          "U kunt maximaal € 100.000.000 ingeven");
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// A file the readers refuse: its one message, no preview, nothing stored.
TEST_F(StatementImportTest, ABadFileIsRefusedWithOneMessageAndNothingStored)
{
    // The second file is cut inside its first entry, after the two opening lines, hence "regel 3".
    // The third has the form of MT940 but no booking in it.
    const std::pair<QByteArray, QString> bad[] = {
        {"%PDF-1.4\n", "Het bestand is geen bankafschrift in CAMT.053- of MT940-vorm"},
        {yearStatement.left(400), "Het bestand houdt halverwege op; is het helemaal "
                                  "opgeslagen? (regel 3)"},
        {":20:X\n:25:NL91ABNA0417164300\n:60F:C080101EUR1,00\n-\n",
         "Het MT940-bestand bevat geen transacties (geen regel \":61:\")"},
    };
    db.addGift(taxpayer, "1", 7.0, "Kerk");
    open();
    for (const auto &[bytes, message] : bad) {
        writeStatement(bytes);
        // Cleared for each file, so that the count of one message holds for this file alone.
        dialogs.clear();
        importWith([](StatementPreview &) {});
        EXPECT_FALSE(previewShown) << message.toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1) << message.toStdString();
        EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs.messages()[0].text,
                  "Fout bij inlezen van " + QDir::toNativeSeparators(statement) + "\n" + message);
    }
    EXPECT_EQ(storedLines(), QStringList{"1|Kerk|7|1"});
    dialogs.clear();
    press(Qt::Key_F12);
    EXPECT_TRUE(totalsMatchLines(db, taxpayer));
}

// Like "Nieuw", the command works on the gift lines' page only: elsewhere it asks nothing.
TEST_F(StatementImportTest, OnOtherPagesAsksForNoFile)
{
    writeStatement(yearStatement);
    open();
    // Counts how often the command gets as far as asking for a file.
    int asked = 0;
    import->chooseStatement = [&asked] { ++asked;
    return QString();
};
for (int page = 1; page < 3; ++page) {
    press(Qt::Key_PageDown);
    ASSERT_EQ(pageIndex(), page);
    command->trigger();
}
EXPECT_EQ(asked, 0);
// From the last page PageDown leads round to the gift lines, where the same command does ask. This
// shows that the zero above came from the page and not from a command that never works.
press(Qt::Key_PageDown);
command->trigger();
EXPECT_EQ(asked, 1);
EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}
