#pragma once
// The failure tree of number text and arithmetic, with the messages people see:
//
//   Exception ── EExternal ── EMathError ─┬─ EOverflow    "Floating point overflow"
//            │                            ├─ EZeroDivide  "Floating point division by zero"
//            │                            ├─ EInvalidOp   "Invalid floating point operation"
//            │                            └─ EUnderflow   "Floating point underflow" (never raised)
//            └─ EConvertError  "'%s' is not a valid floating point value" (and other
//                               conversion messages, such as a failed assignment)

#include "base/Errors.h"
#include "base/Exception.h"

#include <string>

namespace zimbalo {

ZIMBALO_EXCEPTION_CLASS(EExternal, Exception);
ZIMBALO_EXCEPTION_CLASS(EMathError, EExternal);

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* ClassName() const noexcept override { return "EOverflow"; }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("Floating point underflow") {}
    const char* ClassName() const noexcept override { return "EUnderflow"; }
};

// The number parse's failure for `text` (the whole input, blanks included).
inline EConvertError InvalidFloatError(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

} // namespace zimbalo
