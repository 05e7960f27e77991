#include "app/ThrowSite.h"

#include <typeinfo>

namespace {

thread_local const void* lastThrowAddress = nullptr;

} // namespace

// The names are the linker's (--wrap=__cxa_throw), reserved as they are.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

[[noreturn]] void __real___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    // Stored first, because the real throw never returns here.
    lastThrowAddress = __builtin_return_address(0);
    __real___cxa_throw(thrown, type, destroy);
}
}
// NOLINTEND(bugprone-reserved-identifier) // extern "C"

namespace zimbalo {

const void* LastThrowAddress()
{
    return lastThrowAddress;
}

} // namespace zimbalo
