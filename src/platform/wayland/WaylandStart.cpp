/*
 * Connects to the compositor, installs the back end and then checks that the compositor offers
 * what it needs, giving up with a message and a null result if either step fails.
 */
#include "platform/wayland/WaylandStart.h"

#include "platform/wayland/WaylandPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartWaylandPlatform()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        // With a null name libwayland itself falls back to wayland-0 when the variable is unset,
        // so the message names the same display.
        std::fprintf(stderr, "zimbalo: cannot connect to the Wayland display %s: %s\n",
                     name != nullptr ? name : "wayland-0", std::strerror(errno));
        return nullptr;
    }
    auto started = std::make_unique<InstalledWaylandPlatform>(display);
    const std::string missing = started->Platform().Missing();
    if (!missing.empty()) {
        std::fprintf(stderr, "zimbalo: the Wayland compositor offers no %s\n", missing.c_str());
        // Destroying the started object uninstalls the platform again and closes the connection.
        return nullptr;
    }
    return started;
}

} // namespace zimbalo
