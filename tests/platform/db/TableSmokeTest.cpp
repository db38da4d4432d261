/*
 * Walks once through the main path of linked tables, set up step by step here: open master and
 * detail, find a payer, change its line, add another and compare the disk.
 */
#include "TempDatabase.h"
#include "data/GiftTables.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

TEST(TableSmoke, DetailFollowsMasterAndPostKeepsHostField)
{
    TempDatabase db;
    const int a = db.addTaxpayer("A", "", "N");
    const int b = db.addTaxpayer("B", "", "J");
    db.addGift(a, "1", 100.0);
    db.addGift(b, "2", 40.0);
    // Runs before the append, so the two existing lines have the text and the new one must end
    // with NULL.
    db.exec("UPDATE Pga_Giften SET HOST_NOTITIE = 'keep'");

    Table payers;
    payers.setDatabaseName("ZYL08");
    payers.setTableName(GiftTables::belastingplichtige().name);
    payers.setFieldDefs(GiftTables::belastingplichtige().fields);
    DataSource payersSource;
    payersSource.setDataSet(&payers);
    Table gifts;
    gifts.setDatabaseName("ZYL08");
    gifts.setTableName(GiftTables::pgaGiften().name);
    gifts.setFieldDefs(GiftTables::pgaGiften().fields);
    gifts.setIndexName("Index_Pga_Giften");
    // The detail follows the payers through this source, with ID as the linking field; the new
    // line gets its ID the same way.
    gifts.setMasterSource(&payersSource);
    gifts.setMasterFields("ID");
    payers.open();
    gifts.open();
    ASSERT_TRUE(payers.findKey({b}));
    ASSERT_EQ(gifts.recordCount(), 1);
    EXPECT_EQ(gifts.fieldByName("CAT").asString(), "2");
    gifts.edit();
    gifts.fieldByName("BEDRAG").setText("45");
    gifts.post();
    gifts.append();
    gifts.fieldByName("CAT").setString("1");
    gifts.post();
    EXPECT_EQ(gifts.fieldByName("ID").asInteger(), b);
    // The two lines added first took the lower numbers.
    EXPECT_GT(gifts.fieldByName("NR").asInteger(), 2);
    EXPECT_EQ(db.rows("SELECT ID, CAT, BEDRAG, HOST_NOTITIE FROM Pga_Giften ORDER BY NR"),
              QStringList({QString("%1|1|100.0|keep").arg(a), QString("%1|2|45.0|keep").arg(b),
                           QString("%1|1|NULL|NULL").arg(b)}));
}
