#include "ModuleCall.h"

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "platform/db/Money.h"
#include "platform/db/Table.h"

void ModuleCall::run(TDataModule1 &module, int taxpayer, double amount)
{
    const qint32 rect[4] = {0, 0, 1024, 768};
    HostCallContext::record(1, taxpayer, 0, rect);
    module.OpenGiftTables();
    Table &gifts = *module.Tbl_Pga_Giften;
    gifts.first();
    gifts.edit();
    gifts.fieldByName(QStringLiteral("BEDRAG")).setMoney(Money::fromDouble(amount));
    // As the window closes: the pending line, the recalculation and the write-back commit once.
    module.runAllOrNothing([&module] {
        module.PostPendingGiftEdits();
        module.WriteBackGiftTotals();
    });
    module.CloseGiftTables();
}
