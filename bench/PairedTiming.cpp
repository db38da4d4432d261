#include "PairedTiming.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void(double)> &work, double amount)
{
    const auto start = Clock::now();
    work(amount);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

void PairedTiming::run(benchmark::State &state, const std::function<void(double)> &engine,
                       const std::function<void(double)> &raw)
{
    double engineSeconds = 0;
    double rawSeconds = 0;
    double amount = 2.0;
    bool engineFirst = true;
    for (auto _ : state) {
        // Both sides read the same rows in an iteration, and the second finds them in the
        // processor's caches: each side goes first every other iteration.
        double seconds = 0;
        if (engineFirst) {
            seconds = secondsOf(engine, amount);
            rawSeconds += secondsOf(raw, amount + 0.5);
        } else {
            rawSeconds += secondsOf(raw, amount + 0.5);
            seconds = secondsOf(engine, amount);
        }
        engineSeconds += seconds;
        state.SetIterationTime(seconds);
        engineFirst = !engineFirst;
        amount += 1.0;
    }
    state.counters["raw_us"] = benchmark::Counter(rawSeconds * 1e6,
                                                  benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = engineSeconds / rawSeconds;
}
