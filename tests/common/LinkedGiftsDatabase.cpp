/*
 * Adds one taxpayer to the temporary database, then his gift lines in list order.
 */
#include "LinkedGiftsDatabase.h"

LinkedGiftsDatabase::LinkedGiftsDatabase(const QList<Line> &lines)
    : id(db.addTaxpayer(QStringLiteral("A"), QString(), QStringLiteral("N")))
{
    for (const Line &line : lines)
        db.addGift(id, line.cat, line.amount, line.description);
}
