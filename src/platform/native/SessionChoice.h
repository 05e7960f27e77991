#pragma once
// Which program serves the session, decided from the environment alone before
// anything is opened: the native X11 program, or the Qt one for Wayland (and for
// Qt's offscreen platform, which only Qt has).
//
// Qt is chosen when WAYLAND_DISPLAY is set and DISPLAY is not, or the session
// says it is Wayland (XDG_SESSION_TYPE), or QT_QPA_PLATFORM's first choice is
// wayland; and whenever QT_QPA_PLATFORM's first choice is offscreen. A first
// choice of xcb keeps X11 whatever the session. The decision after a failed X
// connection is QtServesWithoutX. The native Wayland back end takes what Qt
// would serve on Wayland unless told otherwise (NativeWaylandServes).

#include <string_view>

namespace zimbalo {

// A variable's value; `set` false for a variable that is not set.
struct EnvironmentValue {
    bool set = false;
    std::string_view value;
};

struct SessionEnvironment {
    EnvironmentValue waylandDisplay;
    EnvironmentValue display;
    EnvironmentValue sessionType;
    EnvironmentValue qpaPlatform;
    EnvironmentValue waylandBackEnd = {}; // ZIMBALO_WAYLAND
};

// The values of this process's environment.
SessionEnvironment ProcessSessionEnvironment();

// The Qt program serves the session (see above).
bool QtServesSession(const SessionEnvironment& environment);
// No X display could be opened: the Qt program serves when there is a Wayland display.
bool QtServesWithoutX(const SessionEnvironment& environment);
// The native program's own Wayland back end serves, in place of the Qt
// program: a Wayland session that QtServesSession would hand over (Qt's
// offscreen platform stays Qt's), unless ZIMBALO_WAYLAND=qt asks for the Qt
// program there.
bool NativeWaylandServes(const SessionEnvironment& environment);
// ... and when it cannot connect: an X display is there to fall back to.
bool XServesWithoutWayland(const SessionEnvironment& environment);

} // namespace zimbalo
