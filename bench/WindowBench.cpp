// A call of GetPga_Giften from entry until the gifts window has been shown and closed again
// by its close box, offscreen, for a taxpayer with 20 and with 2 000 gift lines, beside the
// same window written with Qt's own data-aware classes (PeerWindow: built, shown, closed with
// its write-back) and, for reference only, a bare QMainWindow of the same size with as many
// line edits, all three in the same iteration. Reports the call's time, the peer's
// ("peer_us"), the bare window's ("bare_us"), and the call's time against each.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_window --benchmark_repetitions=3

#include "CloseOnShow.h"
#include "PeerWindow.h"
#include "WindowDatabase.h"
#include "host/GiftenExport.h"

#include <QApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

struct Setup
{
    QTemporaryDir dir;
    QLibrary library{QStringLiteral(GIFTEN_LIBRARY)};
    decltype(&GetPga_Giften) entry = nullptr;
    CloseOnShow closer;

    Setup()
    {
        WindowDatabase::create(dir.path());
        entry = reinterpret_cast<decltype(&GetPga_Giften)>(library.resolve("GetPga_Giften"));
        qApp->installEventFilter(&closer);
    }
};

Setup *setup = nullptr;

double microseconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void peerWindow(int taxpayer, QSize size)
{
    PeerWindow window(WindowDatabase::fileIn(setup->dir.path()), taxpayer, size);
    CloseOnShow::showUntilClosed(window);
}

void bareWindow(int controls, QSize size)
{
    QMainWindow window;
    window.setObjectName(QStringLiteral("Bare"));
    auto *central = new QWidget(&window);
    for (int i = 0; i < controls; ++i)
        (new QLineEdit(central))->setGeometry(0, i % 400, 100, 21);
    window.setCentralWidget(central);
    window.resize(size);
    CloseOnShow::showUntilClosed(window);
}

void BM_GiftsWindowCall(benchmark::State &state)
{
    const std::int32_t taxpayer = WindowDatabase::taxpayerWith(static_cast<int>(state.range(0)));
    const std::int32_t rect[4] = {0, 0, 0, 0};
    double callUs = 0;
    double peerUs = 0;
    double bareUs = 0;
    for (auto _ : state) {
        std::int32_t result = 0;
        const double us = microseconds([&] { setup->entry(1, taxpayer, 0, rect, &result); });
        state.SetIterationTime(us / 1e6);
        callUs += us;
        const QSize size = setup->closer.sizeSeen;
        peerUs += microseconds([&] { peerWindow(taxpayer, size); });
        bareUs += microseconds([&] { bareWindow(setup->closer.controlsSeen, size); });
    }
    const auto perCall = [&](double us) { return us / static_cast<double>(state.iterations()); };
    state.counters["peer_us"] = perCall(peerUs);
    state.counters["ratio"] = callUs / peerUs;
    state.counters["bare_us"] = perCall(bareUs);
    state.counters["bare_ratio"] = callUs / bareUs;
}

BENCHMARK(BM_GiftsWindowCall)->Arg(20)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setup s;
    setup = &s;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
