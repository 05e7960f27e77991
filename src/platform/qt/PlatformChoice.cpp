/*
 * Picks the Qt platform list from a snapshot of environment variables, and words the message for
 * when no display can be had. ChoosePlatforms takes an explicit request first, then builds the
 * Wayland socket's path and has the caller's probe test it, and looks at DISPLAY last.
 * PlatformFailure serves the later case, where platforms were chosen but Qt could not open them.
 * Apart from reading the environment and SocketAnswers, the functions work only on their
 * arguments.
 */
#include "platform/qt/PlatformChoice.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zimbalo {

namespace {

std::optional<std::string_view> Variable(const char* name)
{
    // The view points into the environment itself, without a copy, so it holds only as long as the
    // variable is not changed or removed.
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

bool NonEmpty(const std::optional<std::string_view>& variable)
{
    return variable.has_value() && !variable->empty();
}

// "NAME=value", or "NAME not set".
std::string Shown(const char* name, const std::optional<std::string_view>& variable)
{
    return variable.has_value() ? std::string(name) + "=" + std::string(*variable)
                                : std::string(name) + " not set";
}

// Why no compositor is to be had, for the message.
std::string WaylandAbsence(const DisplayEnvironment& environment, const std::string& path)
{
    // Called only with a non-empty WAYLAND_DISPLAY, which makes the dereference below valid; an
    // empty path then can only mean a relative name without a runtime directory.
    if (path.empty()) {
        return "WAYLAND_DISPLAY is " + std::string(*environment.waylandDisplay) +
               " but XDG_RUNTIME_DIR is not set";
    }
    return "no Wayland compositor answers at " + path;
}

} // namespace

DisplayEnvironment ProcessDisplayEnvironment()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
            Variable("XDG_RUNTIME_DIR"), Variable("DISPLAY")};
}

std::string WaylandSocketPath(const DisplayEnvironment& environment)
{
    if (!NonEmpty(environment.waylandDisplay)) {
        return {};
    }
    const std::string_view name = *environment.waylandDisplay;
    if (name.front() == '/') {
        return std::string(name);
    }
    if (!NonEmpty(environment.runtimeDir)) {
        return {};
    }
    // For example, wayland-0 with /run/user/1000 gives /run/user/1000/wayland-0.
    return std::string(*environment.runtimeDir) + "/" + std::string(name);
}

bool SocketAnswers(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, which leaves room for the closing zero;
    // that zero comes from the zeroed address, as only the path's own bytes are copied.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // NOLINTNEXTLINE(bugprone-casting-through-void): the socket API's own address cast
    const bool answered =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

PlatformChoice ChoosePlatforms(const DisplayEnvironment& environment,
                               const std::function<bool(const std::string&)>& answers)
{
    if (NonEmpty(environment.qpaPlatform)) {
        return {std::string(*environment.qpaPlatform), true, {}};
    }
    const std::string path = WaylandSocketPath(environment);
    // WAYLAND_SOCKET is tested for being set, not for its content, and it settles the matter
    // without a probe. The probe also never runs on an empty path.
    const bool wayland = environment.waylandSocket.has_value() || (!path.empty() && answers(path));
    const bool x11 = NonEmpty(environment.display);
    if (wayland) {
        return {x11 ? "wayland;xcb" : "wayland", false, {}};
    }
    if (x11) {
        return {"xcb", false, {}};
    }
    // With WAYLAND_DISPLAY set, the reason tells a socket that did not answer from a path that
    // could not be built; otherwise both variables are named as missing.
    const std::string reason = NonEmpty(environment.waylandDisplay)
                                   ? WaylandAbsence(environment, path) + ", and DISPLAY is not set"
                                   : "neither WAYLAND_DISPLAY nor DISPLAY is set";
    return {{}, false, "zimbalo: no display to show the window on: " + reason};
}

std::string PlatformFailure(const DisplayEnvironment& environment, std::string_view platforms)
{
    std::string names;
    // A substring search, so variants such as wayland-egl count as well. For "wayland;xcb" the
    // message lists WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY; for offscreen it lists none, and
    // the brackets are left out.
    if (platforms.find("wayland") != std::string_view::npos) {
        names += Shown("WAYLAND_DISPLAY", environment.waylandDisplay) + ", " +
                 Shown("XDG_RUNTIME_DIR", environment.runtimeDir);
    }
    if (platforms.find("xcb") != std::string_view::npos) {
        names += (names.empty() ? "" : ", ") + Shown("DISPLAY", environment.display);
    }
    return "zimbalo: cannot open a display through Qt's platform \"" + std::string(platforms) +
           "\"" + (names.empty() ? "" : " (" + names + ")");
}

} // namespace zimbalo
