#pragma once

#include "platform/db/Money.h"

#include <QList>
#include <QString>

class TDataModule1;
struct StoredGift;

// A gift line to store as if it were typed.
struct NewGiftLine
{
    QString category;
    QString description;
    Money amount;
};

// Stores lines through the gift lines table as typed lines are stored (append, the three
// fields, post), so the declarant, the widths, the amount limit and the totals' staleness
// apply to them. All or nothing: one transaction, and the tables as before when one fails.
class GiftLineImport
{
public:
    // Throws the refusal's Exception, nothing of the lines stored.
    static void store(TDataModule1 &data, const QList<NewGiftLine> &lines);
    // The lines stored for the taxpayer, to tell a transaction entered before.
    static QList<StoredGift> storedLines(TDataModule1 &data);
};
