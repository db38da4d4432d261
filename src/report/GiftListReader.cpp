/*
 * Copies what the report needs out of the data module's tables into one GiftList value. read()
 * takes single fields through textOf() and moneyOf() and the gift lines through linesOf(). Each
 * table is asked isActive() before a field is looked up, so a closed one leaves an empty text, a
 * default Money, an id of 0 or no lines.
 */
#include "report/GiftListReader.h"

#include "data/DataModule.h"
#include "data/GiftFields.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace {

QString textOf(Table &table, const char *field)
{
    return table.isActive() ? table.fieldByName(QLatin1String(field)).asString() : QString();
}

Money moneyOf(Table &table, const char *field)
{
    return table.isActive() ? table.fieldByName(QLatin1String(field)).asMoney() : Money();
}

QList<GiftListLine> linesOf(Table &gifts)
{
    QList<GiftListLine> lines;
    if (!gifts.isActive())
        return lines;
    // Looked up once before the loop, because valueAt() takes a column by its index and not by its
    // name.
    const int cat = gifts.fieldByName(GiftFields::CAT).index();
    const int omschrijving = gifts.fieldByName(GiftFields::OMSCHRIJVING).index();
    const int bedrag = gifts.fieldByName(GiftFields::BEDRAG).index();
    for (int row = 0; row < gifts.recordCount(); ++row) {
        // A null amount becomes nullopt, so a line without an amount can still be told from one of
        // zero.
        const QVariant amount = gifts.valueAt(row, bedrag);
        lines.append(
            {gifts.valueAt(row, cat).toString(), gifts.valueAt(row, omschrijving).toString(),
             amount.isNull() ? std::nullopt : std::optional(Money::fromDouble(amount.toDouble()))});
    }
    return lines;
}

} // namespace

GiftList GiftListReader::read(TDataModule1 &data, qint32 role, const QDate &printed)
{
    Table &taxpayer = *data.Tbl_Belastingplichtige;
    GiftList list;
    list.taxpayerId = taxpayer.isActive() ? taxpayer.fieldByName(GiftFields::ID).asInteger() : 0;
    list.taxpayerName = textOf(taxpayer, "CORRESP_NAAM").trimmed();
    list.partnerName = textOf(taxpayer, "P_NAAM").trimmed();
    list.role = role;
    list.fiscalPartner = data.hasFiscalPartner();
    list.threshold = moneyOf(*data.Tbl_Totalen, "DR_GIFTEN");
    list.partnerShare = moneyOf(*data.Tbl_Pga_GiftenAlg, "AANDEELPARTNER");
    list.printed = printed;
    list.lines = linesOf(*data.Tbl_Pga_Giften);
    return list;
}
