/*
 * Loads a shared library at first need and looks up symbols in the handle it keeps. A failed Open
 * leaves the handle null, so the next call tries again.
 */
#include "platform/native/OnDemandLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace zimbalo {

bool OnDemandLibrary::Open(std::string* why)
{
    if (handle_ == nullptr) {
        // Local: nothing else in the program is to bind to it.
        handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr && why != nullptr) {
            // dlerror describes the latest failure and clears it, so it is read once, straight
            // after dlopen.
            const char* error = dlerror();
            *why = error != nullptr ? error : file_;
        }
    }
    return handle_ != nullptr;
}

void* OnDemandLibrary::Find(const char* name)
{
    std::string why;
    if (!Open(&why)) {
        std::fprintf(stderr, "zimbalo: cannot load %s: %s\n", file_, why.c_str());
        // _Exit runs no exit handlers or static destructors.
        std::_Exit(1);
    }
    void* found = dlsym(handle_, name);
    if (found == nullptr) {
        std::fprintf(stderr, "zimbalo: %s has no %s\n", file_, name);
        std::_Exit(1);
    }
    return found;
}

} // namespace zimbalo
