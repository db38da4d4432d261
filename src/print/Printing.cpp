#include "print/Printing.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

PrintRequest::Outcome Printing::run(const PrintRequest &request)
{
    // Without a printer the system's print dialog may not come up at all (under wine it
    // fails without a word).
    if (!(request.printerInstalled ? request.printerInstalled()
                                   : !QPrinterInfo::availablePrinterNames().isEmpty()))
        return PrintRequest::Outcome::NoPrinter;
    const std::optional<QString> title = request.takeList();
    if (!title)
        return PrintRequest::Outcome::Stopped;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(*title);
    if (!(request.choosePrinter ? request.choosePrinter(printer)
                                : askPrinter(printer, request.window)))
        return PrintRequest::Outcome::Stopped;
    // A PDF file chosen in the print dialog is written whole, as "Opslaan als PDF" writes it.
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        request.savePdf(file, printer.pageLayout());
        return PrintRequest::Outcome::Done;
    }
    // "Annuleren" stops at the page: a printer's engine cannot take back what it was sent.
    if (request.paint(printer) && printer.printerState() == QPrinter::Error)
        return PrintRequest::Outcome::Failed;
    return PrintRequest::Outcome::Done;
}

bool Printing::askPrinter(QPrinter &printer, QWidget *window)
{
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(QStringLiteral("Afdrukken"));
    return dialog.exec() == QDialog::Accepted;
}
