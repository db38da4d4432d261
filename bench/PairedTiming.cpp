#include "PairedTiming.h"

#include <chrono>

void PairedTiming::run(benchmark::State &state, const std::function<void(double)> &engine,
                       const std::function<void(double)> &raw)
{
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0;
    double rawSeconds = 0;
    double amount = 2.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine(amount);
        const auto middle = Clock::now();
        raw(amount + 0.5);
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        engineSeconds += seconds;
        rawSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
        amount += 1.0;
    }
    state.counters["raw_us"] = benchmark::Counter(rawSeconds * 1e6,
                                                  benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = engineSeconds / rawSeconds;
}
