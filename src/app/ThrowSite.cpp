/*
 * Keeps, per thread, the return address of the latest wrapped throw, for the error report to read.
 */
#include "app/ThrowSite.h"

#include <typeinfo>

namespace {

thread_local const void* lastThrowAddress = nullptr;

} // namespace

extern "C" {

[[noreturn]] void __real___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    // Stored first, because the real throw never returns here.
    lastThrowAddress = __builtin_return_address(0);
    __real___cxa_throw(thrown, type, destroy);
}

} // extern "C"

namespace zimbalo {

const void* LastThrowAddress()
{
    return lastThrowAddress;
}

} // namespace zimbalo
