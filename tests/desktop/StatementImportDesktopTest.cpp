/*
 * Runs a statement import from the menu command to the stored rows: a camt.053 file with two
 * debits and one credit is written to a temporary directory, picked in the file dialog, ticked in
 * the preview and then looked up in the database. A timer polls a queue of steps, and each step
 * checks that its own dialog is active before it sends keys, since the keys go to whichever window
 * has the focus.
 */
#include "DesktopHost.h"
#include "DesktopScreen.h"
#include "TotalsInvariant.h"
#include "XInput.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int waitMs = 20000;

// What a person does in the dialogs the command opens, one step each once its dialog has
// the focus: a timer runs them, as the dialogs' own event loops hold the test's code.
class DialogSteps
{
public:
    // ready is polled on timer ticks and may be called many times, so it only looks; act runs
    // once.
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit DialogSteps(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        // At most one step runs per tick. takeFirst removes the step before its act runs, so an
        // act is not repeated even if its dialog stays active.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!m_steps.isEmpty() && m_steps.first().ready())
                m_steps.takeFirst().act();
        });
        m_timer.start(50);
    }
    // True as soon as the last step is taken, which does not show that its keys have had their
    // effect; the test therefore also waits for the main window.
    bool done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QTimer m_timer;
};

// Null unless the active modal widget is a Dialog with the focus. The name matters for the
// preview: a QFileDialog is a QDialog too, so without it the second step could type into a file
// dialog that is still open.
template<class Dialog>
Dialog *activeDialog(const char *name = nullptr)
{
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isActiveWindow()
        || (name && dialog->objectName() != QLatin1String(name)))
        return nullptr;
    return dialog;
}

// Each row needs an item in column 0, as it is used without a null check.
int ticked(const QTableWidget &table)
{
    int n = 0;
    for (int row = 0; row < table.rowCount(); ++row)
        n += table.item(row, 0)->checkState() == Qt::Checked;
    return n;
}

// The texts go into the XML unescaped, so they must not contain characters such as & or <.
QByteArray entry(const char *amount, const char *creditDebit, const char *date,
                 const char *creditor, const char *remittance)
{
    return QByteArray("<Ntry><Amt Ccy=\"EUR\">") + amount + "</Amt><CdtDbtInd>" + creditDebit
           + "</CdtDbtInd><BookgDt><Dt>" + date
           + "</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><Cdtr><Nm>" + creditor
           + "</Nm></Cdtr></RltdPties><RmtInf><Ustrd>" + remittance
           + "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
}

} // namespace

// The built library on a real display: the file typed into the file dialog, the preview
// driven with real keys, the ticked rows stored, and the host's totals right after the call.
TEST(DesktopImport, TheTickedTransactionsOfAStatementBecomeGiftLines)
{
    DesktopHost &host = DesktopHost::instance();
    ASSERT_TRUE(host.isLoaded()) << host.loadError().toStdString();
    host.storeWindowSettings({});
    TempDatabase &db = host.database();
    const int id = db.addTaxpayer("Bakker", "", "N");
    db.addTotals(id);
    QTemporaryDir dir;
    const QString statement = dir.filePath(QStringLiteral("afschrift.xml"));
    QFile file(statement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:"
               "camt.053.001.02\"><BkToCstmrStmt><Stmt>\n"
               + entry("25.00", "DBIT", "2008-03-10", "Stichting Hospice", "Gift maart")
               + entry("900.00", "CRDT", "2008-03-25", "Werkgever", "Salaris")
               + entry("60.00", "DBIT", "2008-11-02", "Kerk", "Kerkbalans 2008")
               + "</Stmt></BkToCstmrStmt></Document>\n");
    // Closing flushes the buffered bytes, so the import reads a complete file.
    file.close();

    host.call(id, {0, 0}, [&](QMainWindow &window) {
        auto *command = window.findChild<QAction *>(QStringLiteral("Importeren1"));
        ASSERT_NE(command, nullptr);
        // The first space ticks row 0, two Downs pass over row 1, and the second space and the 2
        // land on row 2. The third step presses Return only when the table shows both ticks and
        // the 2 in column 4.
        DialogSteps steps({
            {[] { return activeDialog<QFileDialog>() != nullptr; },
             [&] {
                 XInput::type(statement);
                 XInput::key(QStringLiteral("Return"));
             }},
            {[] { return activeDialog<QDialog>("StatementPreview") != nullptr; },
             [] { XInput::key(QStringLiteral("space Down Down space 2")); }},
            {[] {
                 auto *preview = activeDialog<QDialog>("StatementPreview");
                 auto *table = preview ? preview->findChild<QTableWidget *>() : nullptr;
                 return table && ticked(*table) == 2
                        && table->item(2, 4)->text() == QLatin1String("2");
             },
             [] {
                 DesktopScreen::shot(QStringLiteral("import-preview"));
                 XInput::key(QStringLiteral("Return"));
             }},
        });
        // Started from the event loop inside qWaitFor; the dialogs' loops nest in that wait, so
        // its condition is not tested again until they end.
        QTimer::singleShot(0, command, &QAction::trigger);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return steps.done() && QApplication::activeModalWidget() == &window
                       && window.isActiveWindow();
            },
            waitMs));
    });
    EXPECT_EQ(host.boxes(), QStringList());
    // The booking date is turned round, 2008-03-10 becoming 10-03-2008, between creditor and
    // remittance text. The first line has category 1 without any typing, the second has the typed
    // 2, and the unticked salary is absent.
    EXPECT_EQ(db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften WHERE ID = ? "
                      "ORDER BY NR",
                      {id}),
              QStringList({"1|Stichting Hospice 10-03-2008 Gift maart|25",
                           "2|Kerk 02-11-2008 Kerkbalans 2008|60"}));
    EXPECT_TRUE(totalsMatchLines(db, id));
}
