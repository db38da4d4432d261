#include "statements/GiftDescription.h"

#include <QStringList>

QString GiftDescription::of(const BankTransaction &transaction)
{
    QStringList parts;
    for (const QString &part :
         {transaction.counterpartyName,
          transaction.bookingDate.toString(QStringLiteral("dd-MM-yyyy")), transaction.remittance}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.simplified());
    }
    const QString text = parts.join(QLatin1Char(' '));
    if (text.size() <= Width)
        return text;
    // At the last gap that keeps a whole word; a single word that long is cut where it must.
    const qsizetype gap = text.lastIndexOf(QLatin1Char(' '), Width);
    return (gap > 0 ? text.left(gap) : text.left(Width)).trimmed();
}
