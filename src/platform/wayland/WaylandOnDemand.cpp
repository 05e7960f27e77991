// The cursor theme's library and the keymap compiler, opened the first time the
// program needs them (the pointer's first visit, the first key the error box
// reads) rather than at start: the window's first frame needs neither.
#include "platform/wayland/WaylandOnDemand.h"

#include "platform/native/OnDemandLibrary.h"

#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <string>

namespace zimbalo {

namespace {

OnDemandLibrary cursorLibrary("libwayland-cursor.so.0");
OnDemandLibrary keymapLibrary("libxkbcommon.so.0");

// Whether the library opens, tried once; a library missing is said once.
bool Have(OnDemandLibrary& library, const char* without)
{
    std::string why;
    if (library.Open(&why)) {
        return true;
    }
    std::fprintf(stderr, "zimbalo: %s (%s)\n", without, why.c_str());
    return false;
}

} // namespace

bool HaveCursorLibrary()
{
    static const bool have = Have(cursorLibrary, "the window keeps the desktop's cursor");
    return have;
}

bool HaveKeymapLibrary()
{
    static const bool have = Have(keymapLibrary, "keys are not read");
    return have;
}

} // namespace zimbalo

#define ZIMBALO_ON_DEMAND ZIMBALO_FORWARD_ON_DEMAND
#include "platform/wayland/OnDemandFunctions.h"
#undef ZIMBALO_ON_DEMAND
