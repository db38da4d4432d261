#pragma once

#include <QString>

class QTextStream;

// --read-statement: the statement's transactions, one per line, tab-separated (booking date,
// amount, CRDT or DBIT, other party's name, its IBAN, remittance text). A file that cannot
// be read gives its message on the error stream and exit code 1.
class StatementListing
{
public:
    static int print(const QString &path, QTextStream &out, QTextStream &err);
};
