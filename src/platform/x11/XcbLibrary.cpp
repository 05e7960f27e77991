/*
 * Reaches libxcb and two extension libraries at run time: each has one handle, which
 * OpenXcbLibraries opens and the extension id lookups search.
 */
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
    // The first library that fails ends the chain, so the later ones are not tried.
    return coreLibrary.Open(&why) && shapeLibrary.Open(&why) && shmLibrary.Open(&why);
}

xcb_extension_t* ShapeExtensionId()
{
    // Being static, the id is looked up at the first call and kept for later ones.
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

#define ZIMBALO_XCB ZIMBALO_FORWARD_ON_DEMAND
#include "platform/x11/XcbFunctions.h"
#undef ZIMBALO_XCB
