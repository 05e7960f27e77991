#include "platform/x11/XcbLibrary.h"

#include "platform/native/OnDemandLibrary.h"

#include <xcb/shape.h>
#include <xcb/shm.h>

namespace zimbalo {

namespace {

OnDemandLibrary coreLibrary("libxcb.so.1");
OnDemandLibrary shapeLibrary("libxcb-shape.so.0");
OnDemandLibrary shmLibrary("libxcb-shm.so.0");

} // namespace

bool OpenXcbLibraries(std::string& why)
{
    return coreLibrary.Open(&why) && shapeLibrary.Open(&why) && shmLibrary.Open(&why);
}

xcb_extension_t* ShapeExtensionId()
{
    static xcb_extension_t* const id =
        static_cast<xcb_extension_t*>(shapeLibrary.Find("xcb_shape_id"));
    return id;
}

xcb_extension_t* ShmExtensionId()
{
    static xcb_extension_t* const id = static_cast<xcb_extension_t*>(shmLibrary.Find("xcb_shm_id"));
    return id;
}

} // namespace zimbalo

// Each function: its library's own, looked up at the first call. The macro's
// arguments are a type, a name and lists, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZIMBALO_XCB(library, result, name, parameters, arguments)                                  \
    extern "C" result name parameters                                                              \
    {                                                                                              \
        static const auto real = zimbalo::library.Resolve<decltype(&name)>(#name);                 \
        return real arguments;                                                                     \
    }
#include "platform/x11/XcbFunctions.h"
#undef ZIMBALO_XCB
// NOLINTEND(bugprone-macro-parentheses)
