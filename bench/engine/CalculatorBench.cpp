// What one key press costs. The goal is an operator key under 2 µs; since the
// machine's speed varies, the figure that matters is the ratio to the reference
// measured in the same run: the bare parse and format that every operator key
// does once each, without the engine around them.
#include "common/RatioReport.h"
#include "engine/Calculator.h"
#include "engine/DisplayText.h"
#include "numtext/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using zimbalo::Calculator;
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
    Calculator engine(calc);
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
    Calculator engine(calc);
    engine.FormCreate();
    for (auto _ : state) {
        calc.SetCaption("3.1415");
        engine.Pk0Click("9");
    }
    benchmark::DoNotOptimize(calc.Caption());
}
BENCHMARK(Engine_DigitKey);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    zimbalo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatiosTo("Reference_ParseAndFormat");
    benchmark::Shutdown();
    return 0;
}
