#include "host/GiftenExport.h"

#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "host/CallEdge.h"
#include "host/GiftenCall.h"
#include "platform/Dialogs.h"
#include "platform/QtDutchTranslation.h"
#include "platform/ui/MessageBoxDialogs.h"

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
    QtDutchTranslation::install();
}

void runCall(std::int32_t role, std::int32_t taxpayerId, std::uintptr_t hostWindow,
             const std::int32_t *hostRect, std::int32_t *result)
{
    // Every box of a call, its errors at the edge too, is a real message box.
    static MessageBoxDialogs messageBoxes;
    Dialogs::install(&messageBoxes);
    CallEdge::run([&] {
        ensureApplication();
        HostCallContext::record(role, taxpayerId, hostWindow, hostRect);
        GiftenCall::run(loadedModule.data());
    });
    if (result)
        *result = role;
}

} // namespace

#if defined(_WIN32) && !defined(_WIN64)
#if !defined(__GNUC__)
#error "32-bit Windows: GetPga_Giften needs a register-convention entry for this compiler"
#endif
// The host calls with its compiler's register convention: role, taxpayer and window in EAX,
// EDX and ECX, the rectangle and the result address pushed left to right, popped by us.
extern "C" void __cdecl GiftenRegisterCallEntry(std::int32_t role, std::int32_t taxpayerId,
                                                std::uintptr_t hostWindow,
                                                const std::int32_t *hostRect, std::int32_t *result)
{
    runCall(role, taxpayerId, hostWindow, hostRect, result);
}

asm(".globl _GetPga_Giften\n"
    "_GetPga_Giften:\n"
    "    pushl 4(%esp)\n"  // result
    "    pushl 12(%esp)\n" // rectangle
    "    pushl %ecx\n"
    "    pushl %edx\n"
    "    pushl %eax\n"
    "    call _GiftenRegisterCallEntry\n"
    "    addl $20, %esp\n"
    "    ret $8\n");
#else
extern "C" void GetPga_Giften(std::int32_t role, std::int32_t taxpayerId, std::uintptr_t hostWindow,
                              const std::int32_t *hostRect, std::int32_t *result)
{
    runCall(role, taxpayerId, hostWindow, hostRect, result);
}
#endif
