#pragma once
// The native program's start on X11. From the environment alone it first decides
// whether the session is X11's (SessionChoice.h); a Wayland session is handed to
// the program on Qt (QtHandOver.h), which replaces this process. Otherwise it
// opens the X display and installs the back end (X11Platform.h) for as long as
// the result lives. When no X display opens but a Wayland one is there, that
// goes to the Qt program as well. The program's entry comes here where its own
// Wayland back end does not serve (NativeStart.h): ZIMBALO_WAYLAND=qt on Wayland.
//
// Null when the program cannot run here, having said why on standard error (no
// display, or the Qt program missing); the entry then ends with exit code 1.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartX11Platform(char** argv);
// The X display alone, with no hand-over: for a Wayland session whose own
// back end could not start (Xwayland is there).
std::unique_ptr<StartedPlatform> StartX11PlatformOnly();

} // namespace zimbalo
