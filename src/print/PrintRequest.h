#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// One "Afdrukken...": what printing asks of the code that knows the gift list, so that only
// printing itself needs Qt's print support.
struct PrintRequest
{
    enum class Outcome { NoPrinter, Stopped, Done, Failed };

    // The print dialog's parent.
    QWidget *window = nullptr;
    // Whether the system has a printer installed; empty: Qt's list of printers.
    std::function<bool()> printerInstalled;
    // The person's printer, false when cancelled; empty: Qt's print dialog.
    std::function<bool(QPrinter &printer)> choosePrinter;
    // Stores pending edits and takes the list: its title, nothing when that stopped.
    std::function<std::optional<QString>()> takeList;
    // A PDF file chosen in the print dialog: the list written to it in the chosen layout.
    std::function<void(const QString &file, const QPageLayout &layout)> savePdf;
    // The list laid out on the printer's pages; false when stopped.
    std::function<bool(QPagedPaintDevice &printer)> paint;
};

using PrintFunction = PrintRequest::Outcome (*)(const PrintRequest &request);
