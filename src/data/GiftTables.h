#pragma once

#include "platform/db/TableDef.h"

// The six tables of the return that the module works on, described once: the data module
// declares its fields from here and the schema helper creates the tables from here.
namespace GiftTables {

TableDef belastingplichtige();
TableDef pgaGiften();
TableDef pgaGiftenAlg();
TableDef totalen();
TableDef bEindTotalen();
TableDef pEindTotalen();

QList<TableDef> all();

} // namespace GiftTables
