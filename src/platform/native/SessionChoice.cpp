/*
 * Decides which back end serves the session from five environment variables.
 * ProcessSessionEnvironment reads them into one value, and the other public functions judge that
 * value alone, without touching the environment. NativeWaylandServes narrows the answer of
 * QtServesSession.
 */
#include "platform/native/SessionChoice.h"

#include <cstdlib>

namespace zimbalo {

namespace {

EnvironmentValue Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? EnvironmentValue{true, value} : EnvironmentValue{};
}

// The first platform of a list such as "wayland;xcb", without its options
// ("wayland:option").
std::string_view FirstPlatform(std::string_view platforms)
{
    // "wayland:option;xcb" is cut to "wayland:option" and then to "wayland". Where a separator is
    // absent, find gives npos and substr keeps the whole text.
    platforms = platforms.substr(0, platforms.find(';'));
    return platforms.substr(0, platforms.find(':'));
}

bool NonEmpty(const EnvironmentValue& variable)
{
    return variable.set && !variable.value.empty();
}

} // namespace

SessionEnvironment ProcessSessionEnvironment()
{
    return {Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("QT_QPA_PLATFORM"), Variable("ZIMBALO_WAYLAND")};
}

// A platform asked for by name is judged before the displays. With both displays set, Wayland is
// chosen only if the session type or the platform names it; with WAYLAND_DISPLAY alone it is
// chosen anyway.
bool QtServesSession(const SessionEnvironment& environment)
{
    const std::string_view platform = FirstPlatform(environment.qpaPlatform.value);
    if (platform == "offscreen") {
        return true;
    }
    if (platform == "xcb") {
        return false; // X11 asked for by name, as on an X server inside a Wayland session
    }
    if (!NonEmpty(environment.waylandDisplay)) {
        return false;
    }
    return !NonEmpty(environment.display) || environment.sessionType.value == "wayland" ||
           platform.starts_with("wayland");
}

bool QtServesWithoutX(const SessionEnvironment& environment)
{
    return NonEmpty(environment.waylandDisplay);
}

bool NativeWaylandServes(const SessionEnvironment& environment)
{
    // "offscreen" is ruled out here because QtServesSession answers true for it, even with a
    // Wayland display set.
    return environment.waylandBackEnd.value != "qt" && NonEmpty(environment.waylandDisplay) &&
           FirstPlatform(environment.qpaPlatform.value) != "offscreen" &&
           QtServesSession(environment);
}

bool XServesWithoutWayland(const SessionEnvironment& environment)
{
    return NonEmpty(environment.display);
}

} // namespace zimbalo
