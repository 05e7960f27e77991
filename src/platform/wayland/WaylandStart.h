#pragma once
// The native program's start on Wayland: connects to the compositor of
// WAYLAND_DISPLAY and installs the back end (WaylandPlatform.h) for as long as
// the result lives. Null when no compositor answers there or it lacks what the
// back end needs, having said why on standard error; the entry then falls back
// to X where there is an X display, or ends with exit code 1.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartWaylandPlatform();

} // namespace zimbalo
