#pragma once

#include "platform/db/Money.h"

#include <QString>

// Amounts in Dutch notation with cents, rounded half away from zero: "1.234,50" for print,
// "1234,50" (no grouping) for a spreadsheet, "€ 1.234,50" and "€ -1.234,50" as a Dutch
// money amount (the sign after the euro sign, as Dutch regional settings write it).
class AmountText
{
public:
    static QString grouped(Money amount);
    static QString euros(Money amount);
    static QString plain(Money amount);

private:
    static QString withCents(Money amount, bool grouping);
};
