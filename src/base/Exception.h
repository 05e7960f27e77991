#pragma once
// The base of every failure the program raises, and the message rules shared by all.
//
// Failures are exceptions carrying a message text, never error codes. Each class
// names itself through ClassName() (the start-up error box shows it). Messages end
// without a full stop; whoever shows one to a person adds it (see
// WithClosingPeriod). This header knows nothing of any window.

#include <exception>
#include <string>
#include <utility>

namespace zimbalo {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// Declares an exception class `Name` derived from `Base` whose ClassName() is "Name".
// The arguments are class names, which parentheses would not leave names.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZIMBALO_EXCEPTION_CLASS(Name, Base)                                                        \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    }
// NOLINTEND(bugprone-macro-parentheses)

// The text a person sees for a failure: the message, with "." appended when it is
// not empty and its last character's code is above that of "." (46). So "x" and
// "5" get a period; "x.", "x)" and "x " do not.
inline std::string WithClosingPeriod(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

} // namespace zimbalo
