/*
 * Works out the heading and the sums from the list's fields on each call and stores no result, so
 * a changed line or share shows in the next call. The parts build on total(), which builds on
 * sumOf().
 */
#include "report/GiftList.h"

#include "data/PercentOf.h"
#include "support/SharedConstants.h"

QList<GiftListFact> GiftList::heading() const
{
    QString declarant = QString::number(role); // another role is shown as the host passed it
    if (role == 1)
        declarant = QStringLiteral("belastingplichtige");
    else if (role == 2)
        declarant = QStringLiteral("partner")
                    + (partnerName.isEmpty()
                           ? QString()
                           : QStringLiteral(" (") + partnerName + QLatin1Char(')'));
    return {{QStringLiteral("Naam"), taxpayerName},
            {QStringLiteral("ID"), QString::number(taxpayerId)},
            {QStringLiteral("Belastingjaar"), CurrentYear},
            {QStringLiteral("Aangever"), declarant}};
}

Money GiftList::sumOf(const QString &category) const
{
    Money sum;
    for (const GiftListLine &line : lines) {
        // A line with another category code, or without an amount, counts in no sum, though it
        // stays in the list.
        if (line.category == category && line.amount)
            sum += *line.amount;
    }
    return sum;
}

Money GiftList::normalGifts() const
{
    return sumOf(QStringLiteral("1"));
}

Money GiftList::periodicGifts() const
{
    return sumOf(QStringLiteral("2"));
}

Money GiftList::aboveThreshold() const
{
    const Money above = normalGifts() - threshold;
    return above > Money() ? above : Money();
}

Money GiftList::taxpayerPart() const
{
    // With a partner share of 30 this is 70 percent of the total, periodic gifts included and the
    // threshold left out of it.
    return percentOf(Money::fromWhole(100) - partnerShare, total());
}

Money GiftList::partnerPart() const
{
    return percentOf(partnerShare, total());
}
