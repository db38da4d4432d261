#pragma once

#include "statements/BankTransaction.h"

#include <QString>

// The description of the gift line made from a transaction: the other party's name, the
// booking date, then the start of the remittance text, cut at a word to fit OMSCHRIJVING.
class GiftDescription
{
public:
    static constexpr int Width = 70;

    static QString of(const BankTransaction &transaction);
};
