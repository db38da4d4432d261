#include "data/GiftLineImport.h"

#include "data/DataModule.h"
#include "platform/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "statements/GiftCandidate.h"

namespace {

void appendLine(Table &gifts, const NewGiftLine &line)
{
    gifts.append();
    gifts.fieldByName(QStringLiteral("CAT")).setString(line.category);
    gifts.fieldByName(QStringLiteral("OMSCHRIJVING")).setString(line.description);
    gifts.fieldByName(QStringLiteral("BEDRAG")).setMoney(line.amount);
    gifts.post();
    gifts.flushBuffers();
}

} // namespace

void GiftLineImport::store(TDataModule1 &data, const QList<NewGiftLine> &lines)
{
    Table &gifts = *data.Tbl_Pga_Giften;
    if (!gifts.isActive() || gifts.isReadOnly())
        throw Exception(QStringLiteral("Er is geen belastingplichtige om giften bij op te slaan"));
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
    const int amount = gifts.fieldByName(QStringLiteral("BEDRAG")).index();
    const int description = gifts.fieldByName(QStringLiteral("OMSCHRIJVING")).index();
    for (int row = 0; row < gifts.recordCount(); ++row) {
        const QVariant value = gifts.valueAt(row, amount);
        if (!value.isNull())
            lines.append(
                {Money::fromDouble(value.toDouble()), gifts.valueAt(row, description).toString()});
    }
    return lines;
}
