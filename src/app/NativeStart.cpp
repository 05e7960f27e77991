/*
 * The environment is read once and decides both whether Wayland is tried and whether X may stand
 * in when that fails.
 */
#include "app/NativeStart.h"

#include "platform/native/SessionChoice.h"
#include "platform/wayland/WaylandStart.h"
#include "platform/x11/X11Start.h"

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartNativePlatform(char** argv)
{
    const SessionEnvironment environment = ProcessSessionEnvironment();
    if (!NativeWaylandServes(environment)) {
        return StartX11Platform(argv);
    }
    if (auto wayland = StartWaylandPlatform()) {
        return wayland;
    }
    // Wayland has already failed here, so only X is started.
    if (XServesWithoutWayland(environment)) {
        return StartX11PlatformOnly();
    }
    return nullptr;
}

} // namespace zimbalo
