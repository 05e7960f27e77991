// The calculator's environment: the masked operations, with invalid operation,
// division by zero and overflow turned into failures; see Extended.h.
#include "extended/Extended.h"
#include "extended/MathErrors.h"

namespace zimbalo {

namespace {

bool IsNaNOrUnsupported(Extended x)
{
    const bool unnormal = x.ExponentField() != 0 && (x.significand >> 63) == 0;
    return x.IsNaN() || unnormal;
}

// Raises the failure for the first unmasked condition. Any NaN operand counts as
// an invalid operation here, quiet or not, so a NaN never reaches a result.
Extended Checked(Extended result, unsigned flags)
{
    if ((flags & kFpInvalid) != 0) {
        throw EInvalidOp();
    }
    if ((flags & kFpZeroDivide) != 0) {
        throw EZeroDivide();
    }
    if ((flags & kFpOverflow) != 0) {
        throw EOverflow();
    }
    return result;
}

template <typename Operation>
Extended Binary(Operation operation, Extended a, Extended b)
{
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) {
        throw EInvalidOp();
    }
    unsigned flags = 0;
    const Extended result = operation(a, b, flags);
    return Checked(result, flags);
}

} // namespace

Extended Add(Extended a, Extended b)
{
    return Binary(masked::Add, a, b);
}
Extended Sub(Extended a, Extended b)
{
    return Binary(masked::Sub, a, b);
}
Extended Mul(Extended a, Extended b)
{
    return Binary(masked::Mul, a, b);
}
Extended Div(Extended a, Extended b)
{
    return Binary(masked::Div, a, b);
}

Extended RoundToInteger(Extended value)
{
    if (IsNaNOrUnsupported(value)) {
        throw EInvalidOp();
    }
    unsigned flags = 0;
    const Extended result = masked::RoundToInteger(value, flags);
    return Checked(result, flags);
}

void StoreToDouble(Extended value, double& destination)
{
    if (IsNaNOrUnsupported(value)) {
        throw EInvalidOp();
    }
    unsigned flags = 0;
    const double result = masked::NarrowToDouble(value, flags);
    // An infinity is beyond the largest finite double as much as any finite value
    // that rounds past it, so it is an overflow too, not a quiet store.
    if ((flags & kFpOverflow) != 0 || value.IsInfinity()) {
        throw EOverflow();
    }
    destination = result;
}

} // namespace zimbalo
