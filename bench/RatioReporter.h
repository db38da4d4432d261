#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by a summary per database size: the time of one call on the
// engine, on raw SQLite, their ratio, and the engine's time against the smallest size.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

private:
    // family ("Engine", "Raw") -> size -> real time per call in microseconds
    std::map<std::string, std::map<long long, double>> m_times;
};
