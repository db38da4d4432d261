#include "host/GiftenCall.h"

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "platform/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HostWindow.h"

void GiftenCall::run(TDataModule1 &dataModule)
{
    HostWindow::hide(HostCallContext::current().HostWindow);
    dataModule.OpenGiftTables();
    try {
        dataModule.WriteBackGiftTotals();
    } catch (const Exception &error) {
        Dialogs::error(error.message());
    }
    // No window yet to stay open on a failed write-back: never leave the host hidden.
    dataModule.CloseGiftTables();
}
