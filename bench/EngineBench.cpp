// One call of the module on the storage engine (open the taxpayer table, find the taxpayer,
// open the gift lines linked by ID, run the two recalculation statements) beside the same
// reads and updates on the raw sqlite3 C API, on databases of 1 000, 100 000 and 1 000 000
// gift lines. The summary at the end gives the engine / raw ratio per size and the engine's
// time against the smallest size (flat means index lookups, never scans).
//
// Run by hand from the build folder (building the 1 000 000-line database takes a few
// seconds, once):
//     ./bench/bench_engine
//     ./bench/bench_engine --benchmark_filter=/1000$     (the small size only)
//     ./bench/bench_engine --benchmark_repetitions=3     (means of three runs)
#include "BenchDatabase.h"
#include "EngineCall.h"
#include "RatioReporter.h"
#include "RawCall.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

template <typename Call>
void measure(benchmark::State &state, Call &call, const BenchDatabase &db)
{
    long long n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(call.run(db.taxpayerFor(n++)));
    state.counters["lines"] = static_cast<double>(state.range(0));
}

void Engine(benchmark::State &state)
{
    const BenchDatabase &db = BenchDatabase::withLines(static_cast<int>(state.range(0)));
    EngineCall call(db.alias());
    measure(state, call, db);
}

void Raw(benchmark::State &state)
{
    const BenchDatabase &db = BenchDatabase::withLines(static_cast<int>(state.range(0)));
    RawCall call(db.file());
    measure(state, call, db);
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Engine)->Apply(sizes);
BENCHMARK(Raw)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
