#pragma once

#include "statements/BankTransaction.h"

#include <QStringList>

#include <optional>

// Reads SWIFT MT940 statements as Dutch banks write them: each ":61:" line with the ":86:"
// lines after it, the ":86:" structured ("/NAME/", "/REMI/", "/IBAN/", "/CNTP/") or free,
// several statements in one file. One pass over the lines.
class Mt940Reader
{
public:
    static StatementRead read(const QString &text);

private:
    struct Field
    {
        QString tag;
        QString value;
        int line = 0;
    };
    struct Pending
    {
        BankTransaction transaction;
        QString account;
        QStringList information;
        bool named = false;
    };

    explicit Mt940Reader(const QString &text);
    StatementRead run();
    void take(const Field &field);
    QString startTransaction(const Field &field);
    void finishTransaction();
    static void readInformation(Pending &pending);
    static bool readStructured(const QString &text, BankTransaction &transaction);
    static void readFree(const QString &text, BankTransaction &transaction);
    static QDate date(const QString &yymmdd);
    static QDate bookingDate(const QDate &valueDate, const QString &mmdd);

    QStringList m_lines;
    QList<BankTransaction> m_transactions;
    std::optional<Pending> m_pending;
    QString m_currency;
    QString m_previousTag;
    bool m_anyTag = false;
    QString m_error;
};
