/*
 * Adds the import, print, PDF and CSV commands to the window's menu and runs each under Guard. PDF
 * and CSV share one path: the pending gift line is settled, the stored lines are read into a list,
 * a file is asked for, and a writer returns an error text that is empty on success. Printing works
 * the other way round: the loaded print function calls back into the request, whose functions fill
 * and then draw a list owned by the click handler.
 */
#include "window/GiftListCommands.h"

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/WholeFile.h"
#include "platform/ui/DataGrid.h"
#include "report/GiftListCsv.h"
#include "report/GiftListDocument.h"
#include "report/GiftListReader.h"
#include "window/Hoofd.h"
#include "window/PrintPlugin.h"
#include "window/PrintProgress.h"
#include "window/ProposedFolder.h"
#include "window/StatementImport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QRegularExpression>

namespace {

// The menu is the action's parent and so deletes it. The object name lets the action be found with
// findChild.
QAction *makeAction(QMenu &menu, QAction *before, const char *name, const QString &text)
{
    auto *action = new QAction(text, &menu);
    action->setObjectName(QLatin1String(name));
    action->setShortcutContext(Qt::WindowShortcut);
    menu.insertAction(before, action);
    return action;
}

} // namespace

GiftListCommands::GiftListCommands(TFrm_Hoofd &form, TDataModule1 &data)
    : QObject(&form)
    , m_form(form)
    , m_data(data)
{
    setObjectName(QStringLiteral("GiftListCommands"));
    // Set here rather than called directly, so that a caller can replace the dialog with its own
    // answer.
    chooseFile = [this](const QString &caption, const QString &proposed, const QString &filter,
                        const QString &suffix) {
        return askFile(caption, proposed, filter, suffix);
    };
    m_import = new StatementImport(form, data);
    addActions();
}

void GiftListCommands::addActions()
{
    QMenu &menu = *m_form.Aangifte1;
    QAction *before = m_form.Afsluiten1;
    Afdrukken1 = makeAction(menu, before, "Afdrukken1", QStringLiteral("Afdrukken..."));
    Afdrukken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    OpslaanAlsPdf1 = makeAction(menu, before, "OpslaanAlsPdf1",
                                QStringLiteral("Opslaan als PDF..."));
    ExporterenNaarCsv1 = makeAction(menu, before, "ExporterenNaarCsv1",
                                    QStringLiteral("Exporteren naar CSV..."));
    // These insertions depend on order, as each goes directly before its anchor. The menu ends as:
    // separator, import, separator, print, PDF, CSV, separator, "Afsluiten".
    menu.insertSeparator(Afdrukken1);
    menu.insertSeparator(before);
    Importeren1 = makeAction(menu, Afdrukken1, "Importeren1",
                             QStringLiteral("Importeren uit bankafschrift..."));
    menu.insertSeparator(Afdrukken1);
    // The guard takes errors thrown by the command, which must not escape into Qt's event loop.
    connect(Importeren1, &QAction::triggered, this,
            [this] { Guard::run([this] { m_import->run(); }); });
    // No structured binding: clang before 16 cannot capture one.
    for (const auto &command :
         {std::pair{Afdrukken1, &GiftListCommands::Afdrukken1Click},
          std::pair{OpslaanAlsPdf1, &GiftListCommands::OpslaanAlsPdf1Click},
          std::pair{ExporterenNaarCsv1, &GiftListCommands::ExporterenNaarCsv1Click}}) {
        const auto handler = command.second;
        connect(command.first, &QAction::triggered, this,
                [this, handler] { Guard::run([this, handler] { (this->*handler)(); }); });
    }
}

std::optional<GiftList> GiftListCommands::takeList()
{
    // Cancels a pending line with nothing filled in, so that no empty gift is stored; false means
    // this check itself failed and has shown its warning.
    if (!m_form.NoEmptyRecord(m_form.DBGrid_Giften))
        return std::nullopt;
    // Must come before the read, which would otherwise miss the line being edited. Input refused
    // here raises an error that leaves through the guard, and no list is made.
    m_data.PostPendingGiftEdits();
    return GiftListReader::read(m_data, HostCallContext::current().Role, QDate::currentDate());
}

void GiftListCommands::Afdrukken1Click()
{
    QString failure;
    // Loaded before anything is stored, so pending edits stay untouched when printing is not
    // possible.
    const PrintFunction print = PrintPlugin::load(failure);
    if (!print) {
        Dialogs::error(QStringLiteral("Afdrukken is niet mogelijk\n%1").arg(failure));
        return;
    }
    // Declared outside the request because its functions hold a reference to it; it has to live
    // until print returns.
    std::optional<GiftList> list;
    switch (print(printRequest(list))) {
    case PrintRequest::Outcome::NoPrinter:
        Dialogs::instance().show(MessageKind::Information, QStringLiteral("Afdrukken"),
                                 QStringLiteral("Er is geen printer geïnstalleerd.\n"
                                                "Met \"Opslaan als PDF...\" slaat u de giften "
                                                "op als PDF-bestand."),
                                 {MessageButton::Ok});
        break;
    case PrintRequest::Outcome::Failed:
        Dialogs::error(QStringLiteral("Fout bij afdrukken van de giften"));
        break;
    case PrintRequest::Outcome::Stopped:
    // Stopping is the person's own choice and a finished print speaks for itself, so neither shows
    // a message.
    case PrintRequest::Outcome::Done:
        break;
    }
}

// The list is taken into list, which must outlive the request.
PrintRequest GiftListCommands::printRequest(std::optional<GiftList> &list)
{
    PrintRequest request;
    request.window = &m_form;
    request.printerInstalled = printerInstalled;
    request.choosePrinter = choosePrinter;
    // Has to succeed before savePdf or paint is called, as both dereference the list it fills. An
    // empty answer tells the print function that there is nothing to print; otherwise it gets the
    // document's title.
    request.takeList = [this, &list]() -> std::optional<QString> {
        list = takeList();
        if (!list)
            return std::nullopt;
        return GiftListDocument::title(*list);
    };
    // Shows its own error, since it returns nothing to the print function.
    request.savePdf = [this, &list](const QString &file, const QPageLayout &layout) {
        PrintProgress progress = printProgress();
        if (const QString error = GiftListDocument(*list).savePdf(file, progress.callback(), layout);
            !error.isEmpty())
            Dialogs::error(WholeFile::failureText(file, error));
    };
    request.paint = [this, &list](QPagedPaintDevice &printer) {
        // The progress object must outlive the drawing, which reports to its callback.
        PrintProgress progress = printProgress();
        // False tells the print function that the drawing was stopped before its end.
        return GiftListDocument(*list).print(printer, progress.callback())
               != GiftListPainter::Result::Stopped;
    };
    return request;
}

PrintProgress GiftListCommands::printProgress()
{
    return PrintProgress(m_form, QStringLiteral("Afdrukken"),
                         QStringLiteral("De giften worden afgedrukt..."));
}

void GiftListCommands::OpslaanAlsPdf1Click()
{
    // The progress object is made inside the writer, so it appears after a file has been chosen
    // and goes once the writing ends.
    save(QStringLiteral("Opslaan als PDF"), QStringLiteral("PDF-bestanden (*.pdf)"),
         QStringLiteral("pdf"), [this](const GiftList &list, const QString &path) {
             PrintProgress progress(m_form, QStringLiteral("Opslaan als PDF"),
                                    QStringLiteral("De giften worden opgeslagen..."));
             return GiftListDocument(list).savePdf(path, progress.callback());
         });
}

void GiftListCommands::ExporterenNaarCsv1Click()
{
    save(QStringLiteral("Exporteren naar CSV"), QStringLiteral("CSV-bestanden (*.csv)"),
         QStringLiteral("csv"), &GiftListCsv::save);
}

void GiftListCommands::save(const QString &caption, const QString &filter, const QString &suffix,
                            const std::function<QString(const GiftList &, const QString &)> &write)
{
    // Taken before the file is asked for, because the proposed name comes from the list's title.
    // Pending edits therefore stay stored even when the person then cancels.
    const std::optional<GiftList> list = takeList();
    if (!list)
        return;
    // The suffix goes in without a dot: proposedPath and the dialog add it themselves.
    const QString path = chooseFile(caption, proposedPath(*list, suffix), filter, suffix);
    if (path.isEmpty())
        return;
    const QString error = write(*list, path);
    // The writer reports failure by its returned text, not by throwing; the message names the file
    // with it.
    if (!error.isEmpty())
        Dialogs::error(WholeFile::failureText(path, error));
}

// The name comes from the database: characters no file name may hold become "_".
QString GiftListCommands::proposedPath(const GiftList &list, const QString &suffix)
{
    // Static, so the pattern is compiled once. It covers both slashes, the other characters
    // Windows forbids and the control characters 0 to 31.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString name = GiftListDocument::title(list);
    // Each character is replaced by one underscore: a title "A/B: C" with suffix "pdf" gives "A_B_
    // C.pdf". Slashes left in would be taken for folders.
    name.replace(unsafe, QStringLiteral("_"));
    return QDir(ProposedFolder::documentsOrHome()).filePath(name + QLatin1Char('.') + suffix);
}

QString GiftListCommands::askFile(const QString &caption, const QString &proposed,
                                  const QString &filter, const QString &suffix)
{
    QFileDialog dialog(&m_form, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Appended when the person types a name without an extension.
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    // A dismissed dialog gives an empty path, which save takes as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
