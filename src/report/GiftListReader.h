#pragma once

#include "report/GiftList.h"

class TDataModule1;

// Takes the gift list from the data module's open tables as they stand: the lines in the
// grid's order without moving any table's cursor, the taxpayer's names, the threshold and
// the share. Reads only; a closed table contributes nothing.
class GiftListReader
{
public:
    static GiftList read(TDataModule1 &data, qint32 role, const QDate &printed);
};
