// GiftenPeer.dll: the peer window of the window benchmarks as a DLL of its own, for the first
// call under wine (bench_wine_call). Its one export shows the peer window application-modal,
// as the module shows the gifts window, until it is closed.
#include "CloseOnShow.h"
#include "PeerWindow.h"

#include <QApplication>

namespace {

// The gifts window's size, which the peer takes.
constexpr QSize windowSize(632, 418);

// As the module does: the host's application object when there is one, else our own.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "GiftenPeer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace

extern "C" __declspec(dllexport) void __stdcall ShowPeerWindow(const wchar_t *databaseFile,
                                                               int taxpayer)
{
    ensureApplication();
    PeerWindow window(QString::fromWCharArray(databaseFile), taxpayer, windowSize);
    CloseOnShow::showUntilClosed(window);
}
