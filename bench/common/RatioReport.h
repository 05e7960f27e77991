#pragma once
// The console table of a benchmark run, then ratios against a reference measured
// in the same run: machines differ, so a ratio is the figure that counts
// ("FormatNumber / Reference_SnprintfLg = 0.84").
//
// Each benchmark stands for its CPU time per iteration (the machine is shared, and
// wall time wanders with it); with --benchmark_repetitions its median stands for
// it. Runs that failed are left out. Nothing is printed for a ratio whose
// benchmark or reference did not run (filtered out) or whose reference took no time.
// Judging a ratio against a goal is left to whoever reads it.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zimbalo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // No colour codes: the table and the ratio lines go to logs as plain text.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // The run that stands for benchmark `name`; nullptr when there is none.
    const Run* Find(const std::string& name) const;

    // "ours / reference = 1.23", then " (goal)" when a goal is given, and a new line.
    void PrintRatio(const std::string& ours, const std::string& reference,
                    const char* goal = nullptr) const;

    // A heading naming `reference`, then a line for every benchmark with its ratio.
    void PrintRatiosTo(const std::string& reference) const;

private:
    std::map<std::string, Run> runs_;
    std::map<std::string, bool> medians_;
};

} // namespace zimbalo::bench
