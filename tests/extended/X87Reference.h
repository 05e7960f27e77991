#pragma once
// The processor's own x87 unit, as the reference the software model is checked
// against. Available only on x86-64 hosts (kX87Available); elsewhere the functions
// are absent and the differential tests skip themselves.
//
// Each call loads the default control word $037F (all conditions masked, 64-bit
// precision, round to nearest), clears the status flags, runs one x87 instruction
// on operands loaded from memory (so nothing can be folded at compile time), stores
// the result and returns the six condition flags of the status word.

#include "extended/Extended.h"

namespace zimbalo::x87 {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline constexpr bool kX87Available = true;

enum class Op { Add, Sub, Mul, Div };

struct Result {
    Extended value;
    unsigned flags;
};

struct DoubleResult {
    double value;
    unsigned flags;
};

Result Binary(Op op, Extended a, Extended b);
Result RoundToInteger(Extended value);
DoubleResult Narrow(Extended value);
Result Widen(double value);
Ordering Compare(Extended a, Extended b);
#else
inline constexpr bool kX87Available = false;
#endif

} // namespace zimbalo::x87
