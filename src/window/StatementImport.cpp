/*
 * Takes a bank statement from file to stored gift lines in one call that returns when all is done.
 * run checks the form and gets a path; importFile reads it, lets the user choose in a modal
 * preview and stores the choice. A cancelled or empty choice ends the import silently, while a
 * failure to read or store is shown as an error.
 */
#include "window/StatementImport.h"

#include "data/DataModule.h"
#include "data/GiftLineImport.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/ui/DataGrid.h"
#include "statements/StatementFile.h"
#include "support/SharedConstants.h"
#include "window/Hoofd.h"
#include "window/PageControl.h"
#include "window/ProposedFolder.h"
#include "window/StatementPreview.h"

#include <QDir>
#include <QFileDialog>

StatementImport::StatementImport(TFrm_Hoofd &form, TDataModule1 &data)
    : QObject(&form)
    , m_form(form)
    , m_data(data)
{
    setObjectName(QStringLiteral("StatementImport"));
    // A replacement must be set before run is called, which asks whatever is here at that moment.
    chooseStatement = [this] { return askStatement(); };
}

// On the "Giften" page only, after what is being typed is stored as a page change stores it.
void StatementImport::run()
{
    // The order matters: NoEmptyRecord is called only when the first page is current and the
    // tables are ready.
    if (m_form.PageControl1->currentIndex() != 0 || !m_data.tablesReady()
        || !m_form.NoEmptyRecord(m_form.DBGrid_Giften))
        return;
    // Before storedLines is read for the preview. The edits stay posted even when the file choice
    // is then cancelled.
    m_data.PostPendingGiftEdits();
    const QString path = chooseStatement();
    if (!path.isEmpty())
        importFile(path);
}

void StatementImport::importFile(const QString &path)
{
    const StatementRead read = StatementFile::read(path);
    if (!read.ok()) {
        Dialogs::error(QStringLiteral("Fout bij inlezen van ") + QDir::toNativeSeparators(path)
                       + QLatin1Char('\n') + read.error);
        return;
    }
    // The lines already stored go in beside the transactions and the year, so each candidate can
    // be judged against them.
    StatementPreview preview(GiftCandidate::of(read.transactions, CurrentYear.toInt(),
                                               GiftLineImport::storedLines(m_data)),
                             &m_form);
    // Accepting with nothing ticked ends like a cancel, and store never gets an empty list.
    if (preview.exec() != QDialog::Accepted || preview.chosenLines().isEmpty())
        return;
    try {
        // The message below says that nothing was saved, so store must leave nothing behind when
        // it throws.
        GiftLineImport::store(m_data, preview.chosenLines());
    } catch (const Exception &error) {
        Dialogs::error(QStringLiteral("Fout bij importeren; er is niets opgeslagen\n")
                       + error.message());
    }
}

QString StatementImport::askStatement()
{
    QFileDialog dialog(&m_form, QStringLiteral("Importeren uit bankafschrift"),
                       ProposedFolder::documentsOrHome(),
                       QStringLiteral("Bankafschriften (*.xml *.sta *.mt940 *.txt);;"
                                      "CAMT.053 (*.xml);;MT940 (*.sta *.mt940 *.txt);;"
                                      "Alle bestanden (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // One existing file at most, so the first selected file is the whole choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Openen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuleren"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zoeken in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Bestandsnaam:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Bestandstype:"));
    // constFirst needs a list that is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
