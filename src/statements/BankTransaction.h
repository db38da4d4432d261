#pragma once

#include "platform/db/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// One booked transaction of a bank statement, whichever format it came in.
struct BankTransaction
{
    QDate bookingDate;
    // Always positive; debit tells the direction.
    Money amount;
    // The amount as the file writes it, with a point before its decimals (at least two).
    QString amountText;
    bool debit = false;
    // The other party: the creditor of a debit, the debtor of a credit.
    QString counterpartyName;
    QString counterpartyIban;
    QString remittance;
    QString currency;
};

// What reading a statement gave: its transactions, or one Dutch message saying why none.
struct StatementRead
{
    QList<BankTransaction> transactions;
    QString error;

    bool ok() const { return error.isEmpty(); }
    static StatementRead failure(const QString &message) { return {{}, message}; }
};
