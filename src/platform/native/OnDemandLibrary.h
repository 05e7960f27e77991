#pragma once
// A shared library the program is not linked against, opened the first time it
// is needed rather than at start: one that only some sessions or some moments
// need (the X libraries on Wayland, the keymap compiler before the first key)
// then costs nothing to a start that does without it. Calls of its functions go
// to functions of the same names of ours, each of which finds the library's own
// once (Find) and passes the call on.

#include <string>

namespace zimbalo {

class OnDemandLibrary {
public:
    explicit constexpr OnDemandLibrary(const char* file) : file_(file) {}

    // Opens the library once; false, with the reason in `why` when given, if it
    // cannot be had.
    bool Open(std::string* why = nullptr);
    // The symbol `name`, opening the library first. A library or symbol that
    // cannot be found ends the program with a message: only a broken
    // installation gets here, as every name asked for is in the version built
    // against.
    void* Find(const char* name);

    template <typename Function>
    Function Resolve(const char* name)
    {
        return reinterpret_cast<Function>(Find(name));
    }

private:
    const char* file_;
    void* handle_ = nullptr;
};

} // namespace zimbalo

// Defines the function `name` of ours, which passes each call on to the
// library's own, looked up at the first call; `library` is an OnDemandLibrary in
// namespace zimbalo. For the lists of functions each back end includes once.
// The arguments are a type, a name and lists, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZIMBALO_FORWARD_ON_DEMAND(library, result, name, parameters, arguments)                    \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto real = zimbalo::library.Resolve<decltype(&name)>(#name);                 \
        return real arguments;                                                                     \
    }
// NOLINTEND(bugprone-macro-parentheses)
