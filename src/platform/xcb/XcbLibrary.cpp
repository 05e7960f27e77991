#include "platform/xcb/XcbLibrary.h"

#include <xcb/shape.h>
#include <xcb/shm.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace zimbalo {

namespace {

enum Which { kCore, kShape, kShm };

constexpr const char* kFiles[] = {"libxcb.so.1", "libxcb-shape.so.0", "libxcb-shm.so.0"};
void* handles[] = {nullptr, nullptr, nullptr};

void* Open(Which which, std::string* why)
{
    if (handles[which] == nullptr) {
        // Local: nothing else in the program is to bind to them.
        handles[which] = dlopen(kFiles[which], RTLD_NOW | RTLD_LOCAL);
        if (handles[which] == nullptr && why != nullptr) {
            const char* error = dlerror();
            *why = error != nullptr ? error : kFiles[which];
        }
    }
    return handles[which];
}

void* Find(Which which, const char* name)
{
    void* library = Open(which, nullptr);
    void* found = library != nullptr ? dlsym(library, name) : nullptr;
    if (found == nullptr) {
        // Only a broken installation gets here: the libraries opened at the
        // start, and every name here is in the version built against.
        std::fprintf(stderr, "zimbalo: %s has no %s\n", kFiles[which], name);
        std::_Exit(1);
    }
    return found;
}

template <typename Function>
Function Resolve(Which which, const char* name)
{
    return reinterpret_cast<Function>(Find(which, name));
}

} // namespace

bool OpenXcbLibraries(std::string& why)
{
    return Open(kCore, &why) != nullptr && Open(kShape, &why) != nullptr &&
           Open(kShm, &why) != nullptr;
}

xcb_extension_t* ShapeExtensionId()
{
    static xcb_extension_t* const id = static_cast<xcb_extension_t*>(Find(kShape, "xcb_shape_id"));
    return id;
}

xcb_extension_t* ShmExtensionId()
{
    static xcb_extension_t* const id = static_cast<xcb_extension_t*>(Find(kShm, "xcb_shm_id"));
    return id;
}

} // namespace zimbalo

// Each function: its library's own, looked up at the first call. The macro's
// arguments are a type, a name and lists, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZIMBALO_XCB(library, result, name, parameters, arguments)                                  \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto real = zimbalo::Resolve<decltype(&name)>(zimbalo::library, #name);       \
        return real arguments;                                                                     \
    }
#include "platform/xcb/XcbFunctions.h"
#undef ZIMBALO_XCB
// NOLINTEND(bugprone-macro-parentheses)
