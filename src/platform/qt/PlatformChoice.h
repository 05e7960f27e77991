#pragma once
// Which of Qt's platforms the program on Qt starts with, decided from the
// environment before the QApplication is made, so that a display that is gone
// ends the program with a message of its own instead of Qt's abort.
//
//   - QT_QPA_PLATFORM set: the list asked for, as it stands (offscreen for the
//     tests, xcb inside a Wayland session). Whether it opens is Qt's to find out.
//   - Otherwise Wayland when a compositor answers on WAYLAND_DISPLAY's socket
//     (after a compositor's crash the socket file stays, but no one listens),
//     or WAYLAND_SOCKET hands one over; then X11 when DISPLAY is set. Both:
//     "wayland;xcb", so a compositor gone at the last moment still falls back to X.
//   - Neither: no platform, and the reason for the message.
//
// Only the socket probe (SocketAnswers) touches anything outside; the choice
// itself takes its answer as a function, so it is tested without a display.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zimbalo {

// The variables the choice reads; nullopt for one that is not set.
struct DisplayEnvironment {
    std::optional<std::string_view> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<std::string_view> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string_view> waylandSocket;  // WAYLAND_SOCKET
    std::optional<std::string_view> runtimeDir;     // XDG_RUNTIME_DIR
    std::optional<std::string_view> display;        // DISPLAY
};

// This process's values.
DisplayEnvironment ProcessDisplayEnvironment();

// The Wayland socket's file as libwayland finds it: WAYLAND_DISPLAY itself when it
// is an absolute path, else in XDG_RUNTIME_DIR. Empty when WAYLAND_DISPLAY is not
// set (or empty), or relative without XDG_RUNTIME_DIR.
std::string WaylandSocketPath(const DisplayEnvironment& environment);

// Something listens on the local socket at `path`: a connection is made and
// closed at once. False for a missing file, a file that is no socket, a socket
// no one listens on, and a path too long for a socket address.
bool SocketAnswers(const std::string& path);

struct PlatformChoice {
    std::string platforms; // for QT_QPA_PLATFORM; empty when there is no display
    bool asked = false;    // QT_QPA_PLATFORM chose them, not this choice
    std::string problem;   // without platforms: why, as "no display ... (reason)"
};

PlatformChoice ChoosePlatforms(const DisplayEnvironment& environment,
                               const std::function<bool(const std::string&)>& answers);

// The line to show when Qt could open none of `platforms`: the platforms and the
// variables that name their displays.
std::string PlatformFailure(const DisplayEnvironment& environment, std::string_view platforms);

} // namespace zimbalo
