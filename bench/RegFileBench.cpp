// Parse time of the .reg hive against its size, for three shapes: one deep key, many keys
// side by side, and many keys each deleted again. Each iteration also splits the same bytes
// into lines, the least any reader does, right after the parse; the counters give both
// per byte and their ratio. Flat figures from the smallest to the largest size mean the
// parse is linear.
//
// DeepPeak parses one 10 MB file of one deep key and gives the most memory the parse took
// above what the process held, per byte of the file ("peak_per_byte").
//
// Run by hand from the build folder:
//     ./bench/bench_regfile
#include "ElapsedSeconds.h"
#include "PeakMemory.h"
#include "platform/os/RegFile.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

enum Shape { Deep, Wide, Deleted };

QByteArray hive(Shape shape, qsizetype size)
{
    QByteArray text = "REGEDIT4\n";
    if (shape == Deep) {
        text += "[HKEY_CURRENT_USER";
        while (text.size() < size)
            text += "\\k";
        text += "]\n\"n\"=dword:1\n";
        return text;
    }
    for (int k = 0; text.size() < size; ++k) {
        const QByteArray key = "HKEY_CURRENT_USER\\Software\\K" + QByteArray::number(k) + "]\n";
        text += "[" + key + "\"n\"=dword:1\n";
        if (shape == Deleted)
            text += "[-" + key;
    }
    return text;
}

void Parse(benchmark::State &state)
{
    const QByteArray bytes = hive(static_cast<Shape>(state.range(0)), state.range(1));
    double parse = 0;
    double split = 0;
    for (auto _ : state) {
        parse += elapsedSeconds([&] { benchmark::DoNotOptimize(RegFile::parse(bytes)); });
        split += elapsedSeconds(
            [&] { benchmark::DoNotOptimize(QString::fromLatin1(bytes).split(QLatin1Char('\n'))); });
    }
    const double perByte = 1e9 / double(state.iterations()) / double(bytes.size());
    state.counters["parse_ns_per_byte"] = parse * perByte;
    state.counters["split_ns_per_byte"] = split * perByte;
    state.counters["ratio"] = parse / split;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(Parse)
    ->ArgNames({"shape", "bytes"})
    ->ArgsProduct({{Deep, Wide, Deleted}, {64 << 10, 256 << 10, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

void DeepPeak(benchmark::State &state)
{
    const QByteArray bytes = hive(Deep, state.range(0));
    double peak = 0;
    double parse = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakMemory::of([&] {
                            parse += elapsedSeconds(
                                [&] { benchmark::DoNotOptimize(RegFile::parse(bytes)); });
                        }));
    }
    state.counters["peak_mb"] = peak / 1e6;
    state.counters["peak_per_byte"] = peak / double(bytes.size());
    state.counters["parse_ms"] = parse / double(state.iterations()) * 1e3;
}

BENCHMARK(DeepPeak)->ArgName("bytes")->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
