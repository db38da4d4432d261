/*
 * Reads a bank statement through StatementFile and lists its transactions, or reports the read
 * error and returns 1.
 */
#include "StatementListing.h"

#include "statements/StatementFile.h"

#include <QTextStream>

int StatementListing::print(const QString &path, QTextStream &out, QTextStream &err)
{
    const StatementRead read = StatementFile::read(path);
    if (!read.ok()) {
        err << path << ": " << read.error << "\n";
        return 1;
    }
    for (const BankTransaction &t : read.transactions) {
        // The amount is printed as the text it was read with; its direction has a column of its
        // own.
        out << t.bookingDate.toString(Qt::ISODate) << '\t' << t.amountText << '\t'
            << (t.debit ? "DBIT" : "CRDT") << '\t' << t.counterpartyName << '\t'
            << t.counterpartyIban << '\t' << t.remittance << '\n';
    }
    return 0;
}
