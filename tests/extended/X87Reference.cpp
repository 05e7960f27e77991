// The x87 instructions behind X87Reference.h. The register forms used all write
// ST(0) ("fsub %st(1), %st" is ST(0) - ST(1)), which AT&T syntax spells the same
// way as Intel's, unlike the popping forms.
#include "X87Reference.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <cstdint>
#include <cstring>

namespace zimbalo::x87 {

namespace {

// Runs single x87 instructions on operands passed through memory in the 80-bit format. ToTbyte
// lays a value out as the ten bytes that fldt reads, significand first and then sign and exponent;
// FromTbyte turns the ten bytes written by fstpt back into an Extended. Every assembly block sets
// the control word and clears old flags before its first load, and pops what it pushed, so the
// register stack ends as it began. Where flags are returned, the status word is read after the
// store, because a load or store can itself raise a condition.
struct alignas(16) Tbyte {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint16_t padding[3];
};

// Each function loads this word anew, so the precision and rounding in force before the call do
// not matter; it is still loaded on return.
const std::uint16_t kControlWord = 0x037F;
// Keeps bits 0 to 5 of the status word. The bits above hold the stack fault, summary, condition
// codes and stack top: 0x0220 becomes 0x20, inexact alone.
constexpr unsigned kConditionMask = 0x3F;

Tbyte ToTbyte(Extended x)
{
    return Tbyte{x.significand, x.signExponent, {0, 0, 0}};
}
// FromBits takes the sign and exponent first, the reverse of the order in memory.
Extended FromTbyte(const Tbyte& t)
{
    return Extended::FromBits(t.signExponent, t.significand);
}

} // namespace

// b is loaded before a, which leaves a in ST(0) and b in ST(1), so that a = 5 and b = 3 give 2 for
// Sub. Swapping the loads would turn round Sub and Div while Add and Mul still looked right. Loads
// and stores of 80-bit values raise none of the six conditions for such values, so the flags come
// from the arithmetic.
Result Binary(Op op, Extended a, Extended b)
{
    const Tbyte ta = ToTbyte(a);
    const Tbyte tb = ToTbyte(b);
    Tbyte r{};
    std::uint16_t status = 0;
#define ZIMBALO_X87_BINARY(instruction)                                                            \
    __asm__ volatile("fldcw %[cw]\n\t"                                                             \
                     "fnclex\n\t"                                                                  \
                     "fldt %[b]\n\t"                                                               \
                     "fldt %[a]\n\t" instruction " %%st(1), %%st\n\t"                              \
                     "fstpt %[r]\n\t"                                                              \
                     "fstp %%st(0)\n\t"                                                            \
                     "fnstsw %[sw]\n\t"                                                            \
                     : [r] "=m"(r), [sw] "=m"(status)                                              \
                     : [a] "m"(ta), [b] "m"(tb), [cw] "m"(kControlWord)                            \
                     : "memory", "st", "st(1)")
    // The mnemonic is part of the assembly text and must be a literal, hence one block for each
    // operation.
    switch (op) {
    case Op::Add:
        ZIMBALO_X87_BINARY("fadd");
        break;
    case Op::Sub:
        ZIMBALO_X87_BINARY("fsub");
        break;
    case Op::Mul:
        ZIMBALO_X87_BINARY("fmul");
        break;
    case Op::Div:
        ZIMBALO_X87_BINARY("fdiv");
        break;
    }
#undef ZIMBALO_X87_BINARY
    return {FromTbyte(r), status & kConditionMask};
}

// frndint follows the rounding mode of the control word, with ties going to even: 2.5 gives 2 and
// 3.5 gives 4, both inexact.
Result RoundToInteger(Extended value)
{
    const Tbyte t = ToTbyte(value);
    Tbyte r{};
    std::uint16_t status = 0;
    __asm__ volatile("fldcw %[cw]\n\t"
                     "fnclex\n\t"
                     "fldt %[a]\n\t"
                     "frndint\n\t"
                     "fstpt %[r]\n\t"
                     "fnstsw %[sw]\n\t"
                     : [r] "=m"(r), [sw] "=m"(status)
                     : [a] "m"(t), [cw] "m"(kControlWord)
                     : "memory", "st");
    return {FromTbyte(r), status & kConditionMask};
}

// The rounding happens in the store to a double, so reading the status before fstpl would miss it.
// 1 + 2^-60 stores as 1.0 with inexact; 2^2000 stores as infinity with overflow and inexact.
DoubleResult Narrow(Extended value)
{
    const Tbyte t = ToTbyte(value);
    double r = 0;
    std::uint16_t status = 0;
    __asm__ volatile("fldcw %[cw]\n\t"
                     "fnclex\n\t"
                     "fldt %[a]\n\t"
                     "fstpl %[r]\n\t"
                     "fnstsw %[sw]\n\t"
                     : [r] "=m"(r), [sw] "=m"(status)
                     : [a] "m"(t), [cw] "m"(kControlWord)
                     : "memory", "st");
    return {r, status & kConditionMask};
}

// Here the load does the conversion and raises the conditions, so the flags must be cleared before
// fldl. The store that follows is exact.
Result Widen(double value)
{
    Tbyte r{};
    std::uint16_t status = 0;
    __asm__ volatile("fldcw %[cw]\n\t"
                     "fnclex\n\t"
                     "fldl %[a]\n\t"
                     "fstpt %[r]\n\t"
                     "fnstsw %[sw]\n\t"
                     : [r] "=m"(r), [sw] "=m"(status)
                     : [a] "m"(value), [cw] "m"(kControlWord)
                     : "memory", "st");
    return {FromTbyte(r), status & kConditionMask};
}

// fucomip compares a in ST(0) with b in ST(1) and puts the answer in the processor's zero, parity
// and carry flags. The fstp that drops b leaves those flags alone, so the set instructions can
// follow it.
Ordering Compare(Extended a, Extended b)
{
    const Tbyte ta = ToTbyte(a);
    const Tbyte tb = ToTbyte(b);
    std::uint8_t zero = 0, parity = 0, carry = 0;
    __asm__ volatile("fldcw %[cw]\n\t"
                     "fnclex\n\t"
                     "fldt %[b]\n\t"
                     "fldt %[a]\n\t"
                     "fucomip %%st(1), %%st\n\t"
                     "fstp %%st(0)\n\t"
                     "setz %[z]\n\t"
                     "setp %[p]\n\t"
                     "setc %[c]\n\t"
                     : [z] "=qm"(zero), [p] "=qm"(parity), [c] "=qm"(carry)
                     : [a] "m"(ta), [b] "m"(tb), [cw] "m"(kControlWord)
                     : "memory", "cc", "st", "st(1)");
    // Must be tested first: an unordered result sets all three flags, and would otherwise pass for
    // Equal.
    if (parity != 0) {
        return Ordering::Unordered;
    }
    if (zero != 0) {
        return Ordering::Equal;
    }
    // Carry means that ST(0) is below ST(1): a = 1 and b = 2 give Less.
    return carry != 0 ? Ordering::Less : Ordering::Greater;
}

} // namespace zimbalo::x87

#endif
