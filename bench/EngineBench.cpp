// One call of the module on the storage engine (open the taxpayer table, find the taxpayer,
// open the gift lines linked by ID, run the two recalculation statements) beside the same
// reads and updates on the raw sqlite3 C API, on databases of 1 000, 100 000 and 1 000 000
// gift lines, the two alternating call by call in one timing loop. Reports the engine's time
// per call, the raw time per call ("raw_us") and their ratio.
//
// Run by hand from the build folder (building the 1 000 000-line database takes a few
// seconds, once):
//     ./bench/bench_engine
//     ./bench/bench_engine --benchmark_filter=/1000/     (the small size only)
//     ./bench/bench_engine --benchmark_repetitions=3     (means of three runs)
#include "BenchDatabase.h"
#include "EngineCall.h"
#include "PairedTiming.h"
#include "RawCall.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_EngineCall(benchmark::State &state)
{
    const BenchDatabase &db = BenchDatabase::withLines(static_cast<int>(state.range(0)));
    EngineCall engine(db.alias());
    RawCall raw(db.file());
    long long n = 0;
    // Both read the same taxpayer in an iteration; the next iteration reads another one.
    PairedTiming::run(
        state, [&](double) { benchmark::DoNotOptimize(engine.run(db.taxpayerFor(n))); },
        [&](double) { benchmark::DoNotOptimize(raw.run(db.taxpayerFor(n++))); });
}

BENCHMARK(BM_EngineCall)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
