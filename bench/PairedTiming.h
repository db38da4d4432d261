#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// Times the engine's and the baseline's run of the same work one after the other in every
// iteration, taking turns at going first; the iteration's time is the engine's, and the counters give the baseline's time
// per call ("raw_us") and the ratio of the two.
class PairedTiming
{
public:
    // Each run gets an amount that differs per iteration, so every call really writes.
    static void run(benchmark::State &state, const std::function<void(double amount)> &engine,
                    const std::function<void(double amount)> &raw);
};
