/*
 * Sets up the data and performs the user's actions that the gift tests share. The constructor
 * fills the database for two taxpayers, and openCall then records the host's call and opens the
 * tables on it. The typing helpers leave an edit pending, which leaveGiftsPage posts before it
 * recalculates; closeCall writes the totals back and closes. Results can be read from the database
 * with stored and snapshot, or from a table's rows with shown.
 */
#include "GiftDataFixture.h"

#include "platform/db/Table.h"
#include "support/RegionalFormats.h"

GiftDataFixture::GiftDataFixture()
{
    ApplyRegionalFormats(); // as the window does when it is created
    other = db.addTaxpayer("Anders", "Bakker", "J");
    taxpayer = db.addTaxpayer("Jansen", "Pietersen", "J");
    db.addGift(other, "1", 1000.0);
    db.addGift(other, "2", 2000.0);
    // These sums agree with the two lines above, 1000 and 2000, together the 3000 in B_Totalen.
    // Recalculating for this taxpayer thus leaves the same sums, and a statement that wrongly
    // reached his rows shows up in snapshot(other).
    db.exec("INSERT INTO Tot_Pga (ID, NORM_GIFTEN, GIFTEN_PU, DR_GIFTEN) VALUES (?, ?, ?, ?)",
            {other, 1000.0, 2000.0, 50.0});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 40, '1')", {other});
    db.exec("INSERT INTO B_Totalen (ID, PGA_GIFTEN) VALUES (?, 3000)", {other});
    db.exec("INSERT INTO P_Totalen (ID, PGA_GIFTEN) VALUES (?, 7)", {other});
}

void GiftDataFixture::addGifts(const QList<GiftLine> &lines)
{
    for (const GiftLine &line : lines)
        db.addGift(taxpayer, line.cat, line.amount, "gift", line.aangever);
}

void GiftDataFixture::openCall(AangeverRole role, int taxpayerId)
{
    // A local array is enough, since record keeps its own copy of the rectangle.
    const qint32 rect[4] = {10, 20, 800, 600};
    HostCallContext::record(role, taxpayerId, 0, rect);
    // Set before opening, so requests made while the tables open are recorded too; tests that want
    // only later ones clear the view first.
    module.setView(&view);
    module.OpenGiftTables();
}

void GiftDataFixture::touchGiftLines()
{
    module.Tbl_Pga_Giften->edit();
    module.Tbl_Pga_Giften->cancel();
}

void GiftDataFixture::leaveGiftsPage()
{
    // Posting comes first because the sums are computed by SQL over the stored lines; an amount
    // still in the edit buffer would be missed.
    module.PostPendingGiftEdits();
    module.RecalculateGiftTotals();
}

void GiftDataFixture::closeCall()
{
    // The write-back can insert a totals row through the open table, so closing has to come last.
    module.WriteBackGiftTotals();
    module.CloseGiftTables();
}

void GiftDataFixture::typeGift(const QString &cat, const QString &amount)
{
    Table &gifts = *module.Tbl_Pga_Giften;
    gifts.append();
    gifts.fieldByName("CAT").setString(cat);
    gifts.fieldByName("OMSCHRIJVING").setString("Getypt");
    gifts.fieldByName("BEDRAG").setText(amount);
}

void GiftDataFixture::typeShare(const QString &share)
{
    module.Tbl_Pga_GiftenAlg->edit();
    module.Tbl_Pga_GiftenAlg->fieldByName("AANDEELPARTNER").setText(share);
}

QVariant GiftDataFixture::stored(const QString &table, const QString &field, int id)
{
    // A placeholder can stand only for a value, so the table and field names go into the SQL text
    // itself.
    return db.scalar(QString("SELECT %1 FROM %2 WHERE ID = ?").arg(field, table),
                     {id < 0 ? taxpayer : id});
}

QStringList GiftDataFixture::shown(Table &table, const QStringList &fields)
{
    QStringList result;
    for (int row = 0; row < table.recordCount(); ++row) {
        QStringList values;
        for (const QString &name : fields) {
            // Reads by row number instead of stepping through the table, which would move its
            // current row.
            const QVariant v = table.valueAt(row, table.fieldByName(name).index());
            values.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

QStringList GiftDataFixture::snapshot(int id)
{
    return db.snapshot(id);
}
