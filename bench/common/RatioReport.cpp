/*
 * Keeps one run for each benchmark name as results arrive, while the base class prints the table.
 * The ratio methods then divide the CPU times of the kept runs, so they have something to print
 * only after the benchmarks have run.
 */
#include "common/RatioReport.h"

#include <cstdio>

namespace zimbalo::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        const std::string name = run.run_name.str();
        // The run name carries no aggregate suffix, so the median lands on the same key as the
        // repetitions and replaces them. The flag then keeps later single repetitions from
        // overwriting it.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            runs_.insert_or_assign(name, run);
            medians_[name] = true;
        } else if (run.run_type == Run::RT_Iteration && !medians_[name]) {
            runs_.insert_or_assign(name, run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

const RatioReporter::Run* RatioReporter::Find(const std::string& name) const
{
    const auto found = runs_.find(name);
    return found == runs_.end() ? nullptr : &found->second;
}

void RatioReporter::PrintRatio(const std::string& ours, const std::string& reference,
                               const char* goal) const
{
    const Run* a = Find(ours);
    const Run* b = Find(reference);
    if (a == nullptr || b == nullptr || b->GetAdjustedCPUTime() <= 0.0) {
        return;
    }
    // Adjusted times are in each run's own time unit, so both runs need the same unit: 2.6 ms
    // against 2.0 ms prints 1.30.
    std::printf("%s / %s = %.2f", ours.c_str(), reference.c_str(),
                a->GetAdjustedCPUTime() / b->GetAdjustedCPUTime());
    if (goal != nullptr) {
        std::printf(" (%s)", goal);
    }
    std::printf("\n");
}

void RatioReporter::PrintRatiosTo(const std::string& reference) const
{
    const Run* b = Find(reference);
    if (b == nullptr || b->GetAdjustedCPUTime() <= 0.0) {
        return;
    }
    std::printf("\nCPU time as a ratio to %s (same run):\n", reference.c_str());
    // The map gives the lines in name order, the reference itself among them at 1.00.
    for (const auto& [name, run] : runs_) {
        std::printf("  %-28s %.2f\n", name.c_str(),
                    run.GetAdjustedCPUTime() / b->GetAdjustedCPUTime());
    }
}

} // namespace zimbalo::bench
