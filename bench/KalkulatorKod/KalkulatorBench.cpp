// What one key press costs. The goal is an operator key under 2 µs; since the
// machine's speed varies, the figure that matters is the ratio to the reference
// measured in the same run: the bare parse and format that every operator key
// does once each, without the engine around them.
#include "KalkulatorKod/DisplayText.h"
#include "KalkulatorKod/Kalkulator.h"
#include "numtext/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using zimbalo::Kalkulator;
using zimbalo::StringDisplay;

// The typed operand of each press: a display as a person leaves it after typing.
const std::string kTyped = "3.14159";

void Reference_ParseAndFormat(benchmark::State& state)
{
    zimbalo::SetDecimalSeparator('.');
    double accumulator = 0.0;
    for (auto _ : state) {
        const zimbalo::Extended value = zimbalo::ParseNumber(kTyped);
        zimbalo::StoreToDouble(zimbalo::Add(value, zimbalo::WidenDouble(accumulator)), accumulator);
        std::string text = zimbalo::FormatNumber(zimbalo::WidenDouble(accumulator));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(Reference_ParseAndFormat);

// "+" in a running chain: parse the display, add, store, format the result.
void Engine_OperatorKey(benchmark::State& state)
{
    StringDisplay calc("0");
    Kalkulator engine(calc);
    engine.FormCreate();
    engine.PkPlusClick();
    for (auto _ : state) {
        calc.SetCaption(kTyped);
        engine.PkPlusClick();
    }
    benchmark::DoNotOptimize(calc.Caption());
}
BENCHMARK(Engine_OperatorKey);

// A digit appended to an entry: no number is converted.
void Engine_DigitKey(benchmark::State& state)
{
    StringDisplay calc("0");
    Kalkulator engine(calc);
    engine.FormCreate();
    for (auto _ : state) {
        calc.SetCaption("3.1415");
        engine.Pk0Click("9");
    }
    benchmark::DoNotOptimize(calc.Caption());
}
BENCHMARK(Engine_DigitKey);

// Prints the usual table, then each benchmark's CPU time as a ratio to the
// reference (CPU time: the machine is shared, and wall time wanders with it).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // No colour codes: the table and the ratio lines go to logs as plain text.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedCPUTime();
                medians_[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !medians_[name]) {
                times_[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        const auto reference = times_.find("Reference_ParseAndFormat");
        if (reference == times_.end() || reference->second <= 0.0) {
            return;
        }
        std::printf("\nCPU time as a ratio to Reference_ParseAndFormat (same run):\n");
        for (const auto& [name, time] : times_) {
            std::printf("  %-28s %.2f\n", name.c_str(), time / reference->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
