#include "host/GiftenExport.h"

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "host/GiftenCall.h"
#include "platform/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

namespace {

// The module's objects live until the library is unloaded. The data module is made at the
// first call rather than at load, when other load-time constants may not be set up yet;
// nothing of it is visible to the host before then.
struct LoadedModule
{
    ~LoadedModule() { delete dataModule; }

    TDataModule1 &data()
    {
        if (!dataModule)
            dataModule = new TDataModule1();
        return *dataModule;
    }

    TDataModule1 *dataModule = nullptr;
};

LoadedModule loadedModule;

// The host's application object when there is one; our own otherwise.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "Giften";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace

extern "C" void GetPga_Giften(std::int32_t role, std::int32_t taxpayerId,
                              std::uintptr_t hostWindow, const std::int32_t *hostRect,
                              std::int32_t *result)
{
    ensureApplication();
    HostCallContext::record(role, taxpayerId, hostWindow, hostRect);
    try {
        GiftenCall::run(loadedModule.data());
    } catch (const Exception &error) {
        Dialogs::error(error.message());
    } catch (const std::exception &error) {
        Dialogs::error(QString::fromLocal8Bit(error.what()));
    }
    if (result)
        *result = role;
}
