#pragma once
// The native program's choice of back end, made from the environment before
// anything is opened (SessionChoice.h): on a Wayland session its own Wayland
// back end, falling back to the X display (Xwayland) when the compositor cannot
// be used; otherwise the X11 start, which hands a Wayland session to
// zimbalo-qt where ZIMBALO_WAYLAND=qt asks for it (X11Start.h).
//
// Null when the program cannot run here, having said why on standard error.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartNativePlatform(char** argv);

} // namespace zimbalo
