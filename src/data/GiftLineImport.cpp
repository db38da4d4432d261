/*
 * Passes gift lines into and out of the data module's gift lines table. One path appends a batch
 * through the table's own insert and post steps inside the module's transaction; the other reads
 * the rows back as pairs of amount and description.
 */
#include "data/GiftLineImport.h"

#include "data/DataModule.h"
#include "data/GiftFields.h"
#include "platform/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "statements/GiftCandidate.h"

namespace {

void appendLine(Table &gifts, const NewGiftLine &line)
{
    gifts.append();
    gifts.fieldByName(GiftFields::CAT).setString(line.category);
    gifts.fieldByName(GiftFields::OMSCHRIJVING).setString(line.description);
    gifts.fieldByName(GiftFields::BEDRAG).setMoney(line.amount);
    gifts.post();
    gifts.flushBuffers();
}

} // namespace

void GiftLineImport::store(TDataModule1 &data, const QList<NewGiftLine> &lines)
{
    Table &gifts = *data.Tbl_Pga_Giften;
    if (!gifts.isActive() || gifts.isReadOnly())
        throw Exception(QStringLiteral("Er is geen belastingplichtige om giften bij op te slaan"));
    // The first line that fails ends the loop by its exception, which also skips the refresh
    // below.
    data.runAllOrNothing([&gifts, &lines] {
        for (const NewGiftLine &line : lines)
            appendLine(gifts, line);
    });
    gifts.refresh();
}

QList<StoredGift> GiftLineImport::storedLines(TDataModule1 &data)
{
    Table &gifts = *data.Tbl_Pga_Giften;
    QList<StoredGift> lines;
    if (!gifts.isActive())
        return lines;
    // The column positions are looked up once, before the loop.
    const int amount = gifts.fieldByName(GiftFields::BEDRAG).index();
    const int description = gifts.fieldByName(GiftFields::OMSCHRIJVING).index();
    for (int row = 0; row < gifts.recordCount(); ++row) {
        const QVariant value = gifts.valueAt(row, amount);
        // A row without an amount is left out, so the list can be shorter than the record count.
        if (!value.isNull())
            lines.append(
                {Money::fromDouble(value.toDouble()), gifts.valueAt(row, description).toString()});
    }
    return lines;
}
