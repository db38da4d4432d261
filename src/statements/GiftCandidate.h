#pragma once

#include "statements/BankTransaction.h"

#include <QList>
#include <QString>

// A gift line already stored: what a transaction's line is compared with.
struct StoredGift
{
    Money amount;
    QString description;
};

// A transaction as a possible gift line of the tax year: the line it would make, and
// whether it can be one.
struct GiftCandidate
{
    enum class Kind { New, AlreadyEntered, Credit, OtherCurrency, OtherYear };

    BankTransaction transaction;
    QString description;
    Kind kind = Kind::New;

    // Only new lines and lines that look entered before can be taken over.
    bool selectable() const { return kind == Kind::New || kind == Kind::AlreadyEntered; }
    // Why a row cannot be taken over, or that it looks entered before; empty for a new one.
    QString remark() const;

    // One candidate per transaction, in the statement's order.
    static QList<GiftCandidate> of(const QList<BankTransaction> &transactions, int year,
                                   const QList<StoredGift> &stored);
};
