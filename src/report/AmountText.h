#pragma once

#include "platform/db/Money.h"

#include <QString>

// Amounts in Dutch notation with cents, rounded half away from zero: "1.234,50" for print,
// "1234,50" (no grouping) for a spreadsheet.
class AmountText
{
public:
    static QString grouped(Money amount);
    static QString plain(Money amount);

private:
    static QString withCents(Money amount, bool grouping);
};
