/*
 * Judges bank transactions as gift lines: of() makes the description and settles on a Kind, and
 * remark() turns that Kind into the Dutch text for the row.
 */
#include "statements/GiftCandidate.h"

#include "statements/GiftDescription.h"

#include <algorithm>

QString GiftCandidate::remark() const
{
    switch (kind) {
    case Kind::New:
        return {};
    case Kind::AlreadyEntered:
        return QStringLiteral("al ingevoerd");
    case Kind::Credit:
        return QStringLiteral("bijschrijving, geen gift");
    case Kind::OtherCurrency:
        return QStringLiteral("in %1, niet in euro's").arg(transaction.currency);
    case Kind::OtherYear:
        return QStringLiteral("uit %1, niet uit het belastingjaar")
            .arg(transaction.bookingDate.year());
    }
    return {};
}

QList<GiftCandidate> GiftCandidate::of(const QList<BankTransaction> &transactions, int year,
                                       const QList<StoredGift> &stored)
{
    QList<GiftCandidate> candidates;
    candidates.reserve(transactions.size());
    for (const BankTransaction &t : transactions) {
        GiftCandidate c{t, GiftDescription::of(t)};
        // The first test that applies decides, so a credit in another currency is marked as a
        // credit. A stored gift matches only when amount and description are both equal.
        // Transactions are not compared with each other, so two equal ones in a statement both
        // stay New.
        if (!t.debit)
            c.kind = Kind::Credit;
        else if (t.currency != QLatin1String("EUR"))
            c.kind = Kind::OtherCurrency;
        else if (t.bookingDate.year() != year)
            c.kind = Kind::OtherYear;
        else if (std::any_of(stored.cbegin(), stored.cend(), [&c](const StoredGift &s) {
                     return s.amount == c.transaction.amount && s.description == c.description;
                 }))
            c.kind = Kind::AlreadyEntered;
        candidates.append(c);
    }
    return candidates;
}
