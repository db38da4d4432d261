/*
 * Declares a reader used for one document: the static read() builds an instance, and run() moves
 * its single forward-only XML stream through the file while results gather in the members.
 */
#pragma once

#include "statements/BankTransaction.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

// Reads an ISO 20022 bank-to-customer statement (camt.053.001.xx, any of its versions),
// every statement of the file, one transaction per booked entry, in one pass.
class CamtReader
{
public:
    static StatementRead read(const QByteArray &data);

private:
    enum class Leaf {
        Amount,
        CreditDebit,
        BookingDate,
        CreditorName,
        DebtorName,
        CreditorIban,
        DebtorIban,
        Unstructured,
        CreditorReference,
        TransactionInfo,
        EntryInfo
    };
    // Holds the texts as read, since elements are checked only once the entry is complete and the
    // debit flag tells which party counts.
    struct Entry
    {
        BankTransaction transaction;
        QString amount, creditDebit, date;
        QString creditorName, debtorName, creditorIban, debtorIban;
        QStringList unstructured;
        QString reference, transactionInfo, entryInfo;
    };

    explicit CamtReader(const QByteArray &data);
    StatementRead run();
    QString checkRoot();
    void readEntry();
    void take(Leaf leaf, Entry &entry);
    QString finish(Entry &entry) const;
    QString xmlError() const;
    static const QHash<QString, Leaf> &leaves();

    // A reference, so the bytes must outlive the reader; xmlError() needs them after parsing.
    const QByteArray &m_data;
    QXmlStreamReader m_xml;
    QList<BankTransaction> m_transactions;
    QString m_error;
};
