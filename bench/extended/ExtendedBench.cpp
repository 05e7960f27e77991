// The software extended format against the processor's long double (the x87 unit
// on x86-64), on the same operands in the same run: the figure to read is the ratio
// of each BM_Extended* time to its BM_LongDouble* partner.
//
// Operands are normal values of calculator-like size (magnitudes 2^-60 to 2^60)
// with full random significands, so every operation rounds. Each loop runs over
// 1024 independent pairs, so both sides are measured at full throughput.
#include "extended/Extended.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zimbalo {
namespace {

constexpr std::size_t kPairs = 1024;

// The same pairs in both formats: la[i] and lb[i] hold the very bits of a[i] and b[i], so both
// sides do the same work.
struct Operands {
    std::vector<Extended> a;
    std::vector<Extended> b;
    std::vector<long double> la;
    std::vector<long double> lb;
};

// Steps the state by a fixed odd constant, then mixes it with shifts and multiplications. The
// sequence depends on the starting state alone, so a fixed seed gives the same operands in every
// run.
std::uint64_t Next(std::uint64_t& state)
{
    std::uint64_t z = (state += UINT64_C(0x9E3779B97F4A7C15));
    z = (z ^ (z >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
    z = (z ^ (z >> 27)) * UINT64_C(0x94D049BB133111EB);
    return z ^ (z >> 31);
}

// Copies the fields to where the x87 format has them in memory: the significand in bytes 0 to 7,
// sign and exponent in bytes 8 and 9, the padding left zero. No arithmetic is involved, so nothing
// is rounded.
long double ToLongDouble(Extended x)
{
    static_assert(LDBL_MANT_DIG == 64, "long double is the x87 format here");
    long double value = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x.significand, 8);
    std::memcpy(bytes + 8, &x.signExponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

const Operands& TheOperands()
{
    static const Operands operands = [] {
        Operands o;
        std::uint64_t state = 2024;
        for (std::size_t i = 0; i < kPairs; ++i) {
            for (auto* list : {&o.a, &o.b}) {
                const std::uint64_t bits = Next(state);
                // The remainder runs from 0 to 120, so the biased exponent runs from 16323 (2^-60)
                // to 16443 (2^60), far from zero, subnormals and infinity.
                const auto exponent =
                    static_cast<std::uint16_t>(16383 - 60 + static_cast<int>(bits % 121));
                const std::uint16_t sign = (bits >> 32) & 1 ? 0x8000 : 0;
                // This format stores the leading 1 of the significand explicitly, so the top bit
                // must be set for the value to be normal.
                list->push_back(Extended::FromBits(static_cast<std::uint16_t>(sign | exponent),
                                                   Next(state) | UINT64_C(0x8000000000000000)));
            }
        }
        for (std::size_t i = 0; i < kPairs; ++i) {
            o.la.push_back(ToLongDouble(o.a[i]));
            o.lb.push_back(ToLongDouble(o.b[i]));
        }
        return o;
    }();
    return operands;
}

// The operation is a template argument, so each instantiation calls one function known at compile
// time, not a pointer loaded at run time.
template <Extended (*Operation)(Extended, Extended, unsigned&)>
void BM_Extended(benchmark::State& state)
{
    const Operands& o = TheOperands();
    std::vector<Extended> results(kPairs);
    for (auto _ : state) {
        unsigned flags = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            results[i] = Operation(o.a[i], o.b[i], flags);
        }
        // Exposing the buffer and clobbering memory forces the stores to happen; the flags are
        // kept too, so that working them out counts in the time.
        benchmark::DoNotOptimize(results.data());
        benchmark::DoNotOptimize(flags);
        benchmark::ClobberMemory();
    }
    // One iteration is 1024 operations, so the time shown is for the whole batch: 10 µs means
    // about 9.8 ns each. The items rate counts single operations.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

enum class Op { Add, Sub, Mul, Div };

template <Op operation>
void BM_LongDouble(benchmark::State& state)
{
    const Operands& o = TheOperands();
    std::vector<long double> results(kPairs);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            // The operation is a constant in each instantiation, so the choice can be settled at
            // compile time and need not cost a branch per element.
            switch (operation) {
            case Op::Add:
                results[i] = o.la[i] + o.lb[i];
                break;
            case Op::Sub:
                results[i] = o.la[i] - o.lb[i];
                break;
            case Op::Mul:
                results[i] = o.la[i] * o.lb[i];
                break;
            case Op::Div:
                results[i] = o.la[i] / o.lb[i];
                break;
            }
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

// Partners are registered next to each other, which puts the two times of each ratio on adjacent
// lines.
BENCHMARK(BM_LongDouble<Op::Add>);
BENCHMARK(BM_Extended<masked::Add>);
BENCHMARK(BM_LongDouble<Op::Sub>);
BENCHMARK(BM_Extended<masked::Sub>);
BENCHMARK(BM_LongDouble<Op::Mul>);
BENCHMARK(BM_Extended<masked::Mul>);
BENCHMARK(BM_LongDouble<Op::Div>);
BENCHMARK(BM_Extended<masked::Div>);

} // namespace
} // namespace zimbalo
