// The console table as usual, keeping each benchmark's CPU time per
// iteration, so that a benchmark's main can print its ratio to the baseline
// measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class cCpuTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

    // In each benchmark's own time unit, by name.
    std::map<std::string, double> seconds;
};
