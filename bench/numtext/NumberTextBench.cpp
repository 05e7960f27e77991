// What the number text costs against the C library on the same values in the
// same run: FormatNumber against snprintf("%.15Lg"), ParseNumber against strtold.
// Machines differ, so the figures that count are the ratios printed at the end
// (ours / the C library's; the goal is 1.0 or less).

#include "common/RatioReport.h"
#include "numtext/NumberText.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kValueCount = 1024;

// Doubles as the calculator meets them: finite, from every exponent (random
// bits), and the short decimal results of everyday sums.
std::vector<double> SampleDoubles()
{
    std::mt19937_64 random(15);
    std::vector<double> values;
    while (values.size() < kValueCount) {
        const std::uint64_t bits = random();
        double value = std::bit_cast<double>(bits);
        if (values.size() % 2 == 1) {
            value = static_cast<double>(random() % 100000) / 100.0;
        }
        if (value - value == 0.0) { // finite
            values.push_back(value);
        }
    }
    return values;
}

const std::vector<double>& Doubles()
{
    static const std::vector<double> values = SampleDoubles();
    return values;
}

// The display texts of those values, as the parse meets them.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        for (double value : Doubles()) {
            result.push_back(zimbalo::FormatNumber(zimbalo::WidenDouble(value)));
        }
        return result;
    }();
    return texts;
}

void FormatNumber(benchmark::State& state)
{
    std::vector<zimbalo::Extended> values;
    for (double value : Doubles()) {
        values.push_back(zimbalo::WidenDouble(value));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = zimbalo::FormatNumber(values[i++ % kValueCount]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatNumber);

void Reference_SnprintfLg(benchmark::State& state)
{
    std::vector<long double> values(Doubles().begin(), Doubles().end());
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15Lg", values[i++ % kValueCount]);
        std::string text(buffer); // both sides hand back a string
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(Reference_SnprintfLg);

void ParseNumber(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        zimbalo::Extended value = zimbalo::ParseNumber(texts[i++ % kValueCount]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ParseNumber);

void Reference_Strtold(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        long double value = std::strtold(texts[i++ % kValueCount].c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(Reference_Strtold);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    zimbalo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("FormatNumber", "Reference_SnprintfLg");
    reporter.PrintRatio("ParseNumber", "Reference_Strtold");
    benchmark::Shutdown();
    return 0;
}
