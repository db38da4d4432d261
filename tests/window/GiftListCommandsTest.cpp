/*
 * Runs the print, PDF and CSV commands of the gift list from the window's menu and checks the
 * files they write, the boxes they show and that the database keeps its contents. open() replaces
 * the commands' questions for a file, a printer and the presence of a printer by functions that
 * note what was asked and reply from the fixture's members. A test therefore opens the window
 * first, sets the reply, and then triggers the command. The last tests need no window: they call
 * proposedPath() directly, with HOME pointed at a temporary folder where the proposed folder
 * matters.
 */
#include "WindowFixture.h"

#include "../report/CsvReader.h"
#include "PopplerTools.h"
#include "SmallFilesystem.h"
#include "platform/db/Table.h"
#include "report/GiftList.h"
#include "window/GiftListCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The window with the commands' file and printer choices answered by the test.
class GiftListCommandsTest : public WindowFixture
{
protected:
    // Returns void because ASSERT_NE leaves the function it stands in with a plain return.
    void open()
    {
        openWindow();
        commands = window->findChild<GiftListCommands *>("GiftListCommands");
        ASSERT_NE(commands, nullptr);
        // The reply is read when the command asks, not when the window opens, so a test can change
        // it between two commands. An empty reply is a cancelled choice.
        commands->chooseFile = [this](const QString &caption, const QString &proposed,
                                      const QString &filter, const QString &suffix) {
            asked.append({caption, proposed, filter, suffix});
            return answer;
        };
        // Sends the print to a PDF file in the temporary folder, so no real printer is needed.
        // What is noted is the page layout the command had given the printer by then; returning
        // true accepts the choice.
        commands->choosePrinter = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.filePath("afdruk.pdf"));
            asked.append({printer.pageLayout().pageSize().name(),
                          printer.pageLayout().orientation() == QPageLayout::Portrait
                              ? "portrait"
                              : "landscape"});
            return true;
        };
        // Reads the member at each call, so a test can take the printer away after open().
        commands->printerInstalled = [this] { return printerInstalled; };
    }
    // Every row of the return's tables, to tell that nothing changed.
    QStringList everything()
    {
        // The rows come without a set order, as the result is only compared with another one taken
        // from the same tables.
        QStringList all;
        for (const char *table :
             {"Belplichtige", "Pga_Giften", "Pga_GiftenAlg", "Tot_Pga", "B_Totalen", "P_Totalen"})
            all << db.rows(QStringLiteral("SELECT * FROM %1").arg(table));
        return all;
    }
    static QByteArray contents(const QString &path)
    {
        // A file that cannot be opened gives the same empty result as an empty file, so callers
        // compare with text that is not empty.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    GiftListCommands *commands = nullptr;
    QTemporaryDir out;
    QString answer;
    // One entry per question: four texts for a file, two for a printer. Its size tells how often
    // the user would have been asked.
    QList<QStringList> asked;
    bool printerInstalled = true;
};

} // namespace

TEST_F(GiftListCommandsTest, ThreeItemsStandAtTheEndOfTheMenuAboveAfsluiten)
{
    open();
    QStringList items;
    // An action without a shortcut leaves a space at the end of its text, which is why most
    // expected items end in one.
    for (const QAction *action : window->Aangifte1->actions())
        items << (action->isSeparator() ? "-"
                                        : action->text() + " " + action->shortcut().toString());
    EXPECT_EQ(items, QStringList({"Nieuw Ins", "-", "Importeren uit bankafschrift... ", "-",
                                  "Afdrukken... Ctrl+P", "Opslaan als PDF... ",
                                  "Exporteren naar CSV... ", "-", "Afsluiten F12"}));
}

// The stored lines in the grid's order; the proposed file lies in the documents folder.
TEST_F(GiftListCommandsTest, CsvExportWritesTheStoredLinesAndChangesNothingInTheDatabase)
{
    db.addGift(taxpayer, "1", 120.0, "Kerk");
    db.addGift(taxpayer, "2", 75.25, "Lijfrente");
    open();
    const QStringList before = everything();
    answer = out.filePath("export.csv");
    commands->ExporterenNaarCsv1->trigger();

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The same fallback as in the proposed path, so the test also holds on a machine without a
    // documents folder.
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0],
              QStringList({"Exporteren naar CSV", QDir(folder).filePath("Giften 2008 - Jansen.csv"),
                           "CSV-bestanden (*.csv)", "csv"}));
    // The first three bytes are left out before the text goes to the reader. Amounts are written
    // with a comma and two decimals: 75.25 becomes 75,25.
    EXPECT_EQ(readCsv(contents(answer).mid(3)),
              QList<QStringList>({{"Naam", "Jansen"},
                                  {"ID", QString::number(taxpayer)},
                                  {"Belastingjaar", "2008"},
                                  {"Aangever", "belastingplichtige"},
                                  {"Categorie", "Omschrijving", "Bedrag"},
                                  {"1", "Kerk", "120,00"},
                                  {"2", "Lijfrente", "75,25"}}));
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

// A line still being typed is stored first, as at a page change; the sums are not
// recalculated, and the printer gets A4 portrait.
TEST_F(GiftListCommandsTest, CtrlPStoresTheLineBeingTypedAndPrintsIt)
{
    // A sum that fits no stored line. It must still be 5 after the line of 25 is stored; a
    // recalculation would have replaced it.
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 5 WHERE ID = ?", {taxpayer});
    open();
    press(Qt::Key_Insert);
    type("1");
    press(Qt::Key_Return);
    type("kerk");
    press(Qt::Key_Return);
    type("25");
    // Pressed while the amount is still being typed, with no key before it that would finish the
    // line.
    press(Qt::Key_P, Qt::ControlModifier);

    EXPECT_EQ(storedLines(), QStringList{"1|Kerk|25|1"});
    EXPECT_EQ(db.scalar("SELECT NORM_GIFTEN FROM Tot_Pga WHERE ID = ?", {taxpayer}), 5.0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringList({"A4", "portrait"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
    // Stands after the checks that need no extra tools, so those still count where the printed
    // text cannot be read.
    if (!PopplerTools::available())
        GTEST_SKIP() << "poppler-utils is not installed: the printed text is not checked";
    const QStringList printed = PopplerTools::text(out.filePath("afdruk.pdf")).split('\n');
    EXPECT_TRUE(printed.contains("Normaal (1) Kerk € 25,00")) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains("Totaal giften € 25,00"));
}

// Under wine, or on any machine without a printer: one Dutch box that says so and points to
// the PDF, no print dialog, nothing written.
TEST_F(GiftListCommandsTest, WithoutAPrinterAfdrukkenSaysSo)
{
    db.addGift(taxpayer, "1", 120.0, "Kerk");
    open();
    const QStringList before = everything();
    printerInstalled = false;
    press(Qt::Key_P, Qt::ControlModifier);

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join("; ").toStdString();
    const RecordedMessage &box = dialogs.messages()[0];
    EXPECT_EQ(box.kind, MessageKind::Information);
    EXPECT_EQ(box.caption, "Afdrukken");
    EXPECT_EQ(box.text, "Er is geen printer geïnstalleerd.\n"
                        "Met \"Opslaan als PDF...\" slaat u de giften op als PDF-bestand.");
    EXPECT_EQ(box.buttons, QList<MessageButton>{MessageButton::Ok});
    // Neither a printer nor a file was asked for, which shows that the command stopped at the
    // message.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_EQ(everything(), before);
}

TEST_F(GiftListCommandsTest, ACancelledChoiceWritesNothing)
{
    open();
    answer.clear();
    commands->OpslaanAlsPdf1->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0], "Opslaan als PDF");
    // Only the end is compared, since the folder depends on the machine.
    EXPECT_TRUE(asked[0][1].endsWith("/Giften 2008 - Jansen.pdf"));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GiftListCommandsTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    open();
    for (QAction *action : {commands->OpslaanAlsPdf1, commands->ExporterenNaarCsv1}) {
        dialogs.clear();
        // The folder "geen map" is never made, so the file cannot be created in it.
        answer = out.filePath("geen map/giften");
        action->trigger();
        ASSERT_EQ(dialogs.messages().size(), 1) << action->text().toStdString();
        EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
        // The cause that follows the line break comes from the system, so only the text before it
        // is compared.
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
            "Fout bij opslaan van " + QDir::toNativeSeparators(answer) + "\n"))
            << dialogs.messages()[0].text.toStdString();
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

struct LongCommand
{
    const char *name;
    // A pointer to member, because the table of cases is built without a window; the test applies
    // it to the commands of the window it has opened.
    QAction *GiftListCommands::*action;
    // For printing this must be the name the fixture's choosePrinter sets, as that command does
    // not use answer.
    const char *file;   // what the command writes to
    QStringList dialog; // the progress dialog's caption, text and button
};

class GiftListCommandsLongWork
    : public GiftListCommandsTest
    , public testing::WithParamInterface<LongCommand>
{
};

// Long enough to take over a second: the dialog comes up, and "Annuleren" stops the work
// before the older file of that name is touched.
TEST_P(GiftListCommandsLongWork, ShowsItsProgressAndAnnulerenKeepsTheOlderFile)
{
    // Makes the numbers 1 to 60000 and stores a line for each in a single statement.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
            "INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, AANGEVER) "
            "SELECT ?, '1', 'Gift nummer ' || i, 10, '1' FROM n",
            {taxpayer});
    open();
    const QString file = out.filePath(GetParam().file);
    const QByteArray older = "een eerdere afdruk\n";
    {
        // The block ends the file's life before the command runs, which flushes and closes it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(older);
    }
    answer = file;
    QStringList seen;
    // trigger() returns only when the command is done, so the dialog has to be caught from a timer
    // that fires while the command handles events.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *progress = window->findChild<QProgressDialog *>("PrintProgress");
        // Once the texts are noted, later ticks do nothing, so the button is clicked a single
        // time. If the dialog never comes up, seen stays empty and the first check below fails.
        if (!progress || !progress->isVisible() || !seen.isEmpty())
            return;
        auto *button = progress->findChild<QPushButton *>();
        // The texts are read before the click, as the dialog may be gone after it.
        seen << progress->windowTitle() << progress->labelText() << button->text();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    poll.start(20);
    (commands->*GetParam().action)->trigger();

    EXPECT_EQ(seen, GetParam().dialog);
    EXPECT_EQ(contents(file), older);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{GetParam().file});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GiftListCommandsLongWork,
    testing::Values(LongCommand{"OpslaanAlsPdf",
                                &GiftListCommands::OpslaanAlsPdf1,
                                "giften.pdf",
                                {"Opslaan als PDF", "De giften worden opgeslagen...", "Annuleren"}},
                    LongCommand{"AfdrukkenNaarEenPdfBestand",
                                &GiftListCommands::Afdrukken1,
                                "afdruk.pdf",
                                {"Afdrukken", "De giften worden afgedrukt...", "Annuleren"}}),
    [](const auto &test) { return std::string(test.param.name); });

// Over an older file on a disk that is full or read-only: the system's cause on a line of its
// own, the older file as it was, and no temporary file left beside it.
class GiftListCommandsOnASmallDisk
    : public GiftListCommandsTest
    , public testing::WithParamInterface<SmallFilesystem::State>
{
};

TEST_P(GiftListCommandsOnASmallDisk, SavingReportsTheCauseAndKeepsTheOlderFile)
{
    SmallFilesystem disk;
    // Where such a disk cannot be mounted, the test is skipped with the reason instead of failing.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    for (int i = 0; i < 40; ++i)
        db.addGift(taxpayer, "1", 10.0 + i, QStringLiteral("Gift nummer %1").arg(i));
    open();
    const QByteArray older = "een eerdere export\n";
    // The older files have to be written before put(), which makes the disk full or read-only.
    for (const char *name : {"giften.pdf", "giften.csv"}) {
        QFile file(disk.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    disk.put(GetParam());
    const QString cause = GetParam() == SmallFilesystem::State::Full
                              ? QStringLiteral("No space left on device")
                              : QStringLiteral("Read-only file system");
    for (auto [action, name] : {std::pair{commands->OpslaanAlsPdf1, "giften.pdf"},
                                std::pair{commands->ExporterenNaarCsv1, "giften.csv"}}) {
        dialogs.clear();
        answer = disk.filePath(name);
        action->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Fout bij opslaan van "
                                               + QDir::toNativeSeparators(answer) + "\n" + cause})
            << name;
        // The check for an empty list guards the index: a failed EXPECT above does not end the
        // test.
        EXPECT_TRUE(!dialogs.messages().isEmpty()
                    && dialogs.messages()[0].kind == MessageKind::Error);
        EXPECT_EQ(contents(answer), older) << name;
    }
    // entryList() sorts by name, so the expected names stand in that order and "vol", there in the
    // full state only, comes last.
    QStringList left{"giften.csv", "giften.pdf"};
    if (GetParam() == SmallFilesystem::State::Full)
        left << "vol";
    EXPECT_EQ(QDir(QFileInfo(answer).path()).entryList(QDir::Files | QDir::Hidden), left);
}

INSTANTIATE_TEST_SUITE_P(Disk, GiftListCommandsOnASmallDisk,
                         testing::Values(SmallFilesystem::State::Full,
                                         SmallFilesystem::State::ReadOnly),
                         [](const auto &test) { return SmallFilesystem::name(test.param); });

// The name comes from the database: what no file name may hold becomes "_".
TEST(GiftListCommandsNames, ProposedFileNameKeepsOnlyCharactersAFileNameMayHold)
{
    GiftList list;
    // Characters are replaced one for one and spaces stay: the slash and the colon give one "_"
    // each, ">|" gives two, and so does "*?". A slash left in would also make fileName() drop all
    // that stands before it.
    list.taxpayerName = QStringLiteral("de Vries/Bakker: \"A\" <B>|C*?");
    EXPECT_EQ(QFileInfo(GiftListCommands::proposedPath(list, "pdf")).fileName(),
              "Giften 2008 - de Vries_Bakker_ _A_ _B__C__.pdf");
    // Without a name the " - " before it goes as well.
    list.taxpayerName.clear();
    EXPECT_EQ(QFileInfo(GiftListCommands::proposedPath(list, "csv")).fileName(), "Giften 2008.csv");
}

namespace {

// Points HOME at a temporary folder for one test, so that the documents folder follows it.
class TemporaryHome
{
public:
    TemporaryHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        // On Linux, Qt looks up the documents folder in user-dirs.dirs in the configuration
        // folder. With this variable unset that is .config under the new HOME, so the user's own
        // setting has no effect.
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~TemporaryHome()
    {
        // The variables are put back before m_dir, destroyed after this body, removes the folder
        // HOME pointed at.
        qputenv("HOME", m_home);
        // qgetenv() gives a null array for a variable that was not set, and an empty one for a
        // variable set to nothing; the two are restored differently.
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

// A new account may have no documents folder: the home folder is proposed, which exists.
TEST(GiftListCommandsNames, ProposedFolderIsTheDocumentsFolderElseTheHomeFolder)
{
    GiftList list;
    list.taxpayerName = QStringLiteral("Jansen");
    for (const bool documentsExist : {false, true}) {
        // Made anew in each round, before the path is asked for, so that the folder of one round
        // is not there in the other.
        const TemporaryHome home;
        if (documentsExist) {
            ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
        }
        const QString expected = documentsExist ? home.path() + "/Documents" : home.path();
        EXPECT_EQ(QFileInfo(GiftListCommands::proposedPath(list, "pdf")).absolutePath(), expected)
            << "documents folder exists: " << documentsExist;
    }
}
