/*
 * Passes each batch of runs on to the normal console output and keeps one time per benchmark
 * family and size in m_times. Finalize then reads that map to print the comparison table, so
 * ReportRuns has to have seen the runs first.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run &run : reports) {
        // With repetitions the individual runs are skipped and only their mean is stored; an
        // unrepeated benchmark has no mean, so its one run counts.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
        if (run.error_occurred || !(single || mean))
            continue;
        // The adjusted time is in the run's own unit: 2.5 ms becomes 2.5 * 1e6 / 1e3 = 2500
        // microseconds.
        const double micros = run.GetAdjustedRealTime()
            * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond)
            / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_times[run.run_name.function_name][std::stoll(run.run_name.args)] = micros;
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto &engine = m_times["Engine"];
    const auto &raw = m_times["Raw"];
    std::printf("\n%12s %14s %14s %14s %16s\n", "gift lines", "engine us/call", "raw us/call",
                "engine / raw", "engine / first");
    // The map is sorted by size, so its first entry is the smallest database.
    const double first = engine.empty() ? 0 : engine.begin()->second;
    for (const auto &[lines, micros] : engine) {
        const auto base = raw.find(lines);
        const double rawMicros = base == raw.end() ? 0 : base->second;
        std::printf("%12lld %14.1f %14.1f %14.2f %16.2f\n", lines, micros, rawMicros,
                    rawMicros > 0 ? micros / rawMicros : 0.0, first > 0 ? micros / first : 0.0);
    }
    std::fflush(stdout);
}
