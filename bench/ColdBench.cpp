// The first call a user waits for: every sample starts a fresh process (bench_cold_child)
// that loads the library, makes its first call (the gifts window shown and closed by its
// close box) and exits, beside a fresh process that shows and closes the peer window
// (PeerWindow) once, alternating in the same run, for a taxpayer with 20 and with 2 000 gift
// lines. The time of a sample is from starting the process until it has ended. Reports the
// call's process time, the peer's ("peer_ms"), their ratio, and the time each spent in main
// ("call_main_ms", "peer_main_ms": without starting the program and loading its libraries).
//
// Run by hand: build/bench/bench_cold --benchmark_repetitions=3

#include "WindowDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir *dir = nullptr;

struct Sample
{
    double processMs = 0;
    double mainMs = 0;
};

// Runs one child and returns its times, or false when it failed.
bool runChild(const char *mode, int taxpayer, Sample &sample)
{
    QProcess child;
    const auto start = Clock::now();
    child.start(QStringLiteral(COLD_CHILD),
                {QLatin1String(mode), WindowDatabase::fileIn(dir->path()),
                 QString::number(taxpayer), QStringLiteral(GIFTEN_LIBRARY)});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return false;
    sample.processMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.mainMs += child.readAllStandardOutput().trimmed().toDouble();
    return true;
}

void BM_ColdCall(benchmark::State &state)
{
    const int taxpayer = WindowDatabase::taxpayerWith(static_cast<int>(state.range(0)));
    Sample call;
    Sample peer;
    for (auto _ : state) {
        const double before = call.processMs;
        if (!runChild("call", taxpayer, call) || !runChild("peer", taxpayer, peer)) {
            state.SkipWithError("a child process failed");
            return;
        }
        state.SetIterationTime((call.processMs - before) / 1e3);
    }
    const auto perSample = [&](double ms) { return ms / static_cast<double>(state.iterations()); };
    state.counters["peer_ms"] = perSample(peer.processMs);
    state.counters["ratio"] = call.processMs / peer.processMs;
    state.counters["call_main_ms"] = perSample(call.mainMs);
    state.counters["peer_main_ms"] = perSample(peer.mainMs);
}

BENCHMARK(BM_ColdCall)
    ->Arg(20)
    ->Arg(2000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    dir = &temp;
    WindowDatabase::create(temp.path()); // also names the alias file for the children
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
