#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

// The taxpayer table and its gift lines linked on ID in the order of "Index_Pga_Giften", on
// the alias "ZYL08", the way the data module sets them up.
struct LinkedGifts
{
    LinkedGifts();
    LinkedGifts(const LinkedGifts &) = delete;
    LinkedGifts &operator=(const LinkedGifts &) = delete;

    // Opens the taxpayer table, then the gift lines; with a taxpayer ID, goes to that row
    // and tells whether it was found.
    bool open(int taxpayerId = 0);

    Table payers;
    DataSource payersSource;
    Table gifts;
    DataSource giftsSource;
};

// The amounts of the table's gift lines, in its order, as text.
QStringList lineAmounts(Table &t);
