/*
 * Sets up two tables as master and detail and reads amounts back. The constructor only names and
 * links them; open() has to run before rows are read.
 */
#include "LinkedGifts.h"

#include "data/GiftTables.h"

LinkedGifts::LinkedGifts()
{
    payers.setDatabaseName(QStringLiteral("ZYL08"));
    payers.setTableName(GiftTables::belastingplichtige().name);
    payers.setFieldDefs(GiftTables::belastingplichtige().fields);
    payersSource.setDataSet(&payers);
    gifts.setDatabaseName(QStringLiteral("ZYL08"));
    gifts.setTableName(GiftTables::pgaGiften().name);
    gifts.setFieldDefs(GiftTables::pgaGiften().fields);
    gifts.setIndexName(QStringLiteral("Index_Pga_Giften"));
    gifts.setMasterSource(&payersSource);
    gifts.setMasterFields(QStringLiteral("ID"));
    giftsSource.setDataSet(&gifts);
}

bool LinkedGifts::open(int taxpayerId)
{
    payers.open();
    gifts.open();
    // ID 0 asks for no particular row and counts as found; any other is looked up once both tables
    // are open.
    return taxpayerId == 0 || payers.findKey({taxpayerId});
}

QStringList lineAmounts(Table &t)
{
    QStringList result;
    for (int r = 0; r < t.recordCount(); ++r)
        result.append(t.valueAt(r, t.fieldByName("BEDRAG").index()).toString());
    return result;
}
