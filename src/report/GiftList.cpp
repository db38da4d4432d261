#include "report/GiftList.h"

#include "data/PercentOf.h"

Money GiftList::sumOf(const QString &category) const
{
    Money sum;
    for (const GiftListLine &line : lines) {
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
    return percentOf(Money::fromWhole(100) - partnerShare, total());
}

Money GiftList::partnerPart() const
{
    return percentOf(partnerShare, total());
}
