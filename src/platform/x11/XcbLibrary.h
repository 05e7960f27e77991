#pragma once
// libxcb and its SHAPE and MIT-SHM libraries, opened the first time the program
// speaks to an X server rather than when it starts, so that a Wayland session
// never loads them. The program is not linked against them: its calls of xcb
// functions go to functions of the same names here (XcbFunctions.h), each of
// which looks up the library's own once and passes the call on.

#include <xcb/xcb.h>

#include <string>

namespace zimbalo {

// Opens the three libraries; false, with the reason in `why`, when one cannot be
// had. A function called before this opens its library itself; one that cannot
// be found ends the program with a message.
bool OpenXcbLibraries(std::string& why);

// The extensions' ids the xcb headers declare as xcb_shape_id and xcb_shm_id,
// which live in their libraries.
xcb_extension_t* ShapeExtensionId();
xcb_extension_t* ShmExtensionId();

} // namespace zimbalo
