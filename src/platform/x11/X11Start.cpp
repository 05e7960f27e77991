/*
 * Chooses how the program starts on X and returns an installed platform, or null when there is
 * none to run. The session is judged first, then the X libraries are loaded, and only then may an
 * xcb function be called. StartX11Platform can hand over to the Qt program before or after trying
 * the display; StartX11PlatformOnly just tries the display.
 */
#include "platform/x11/X11Start.h"

#include "platform/native/QtHandOver.h"
#include "platform/native/SessionChoice.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/XcbLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zimbalo {

namespace {

// The X libraries, opened only now that the program is to speak X.
bool XLibrariesThere()
{
    std::string why;
    if (OpenXcbLibraries(why)) {
        return true;
    }
    std::fprintf(stderr, "zimbalo: cannot load the X libraries: %s\n", why.c_str());
    return false;
}

} // namespace

std::unique_ptr<StartedPlatform> StartX11Platform(char** argv)
{
    const SessionEnvironment environment = ProcessSessionEnvironment();
    if (QtServesSession(environment)) {
        // A successful hand-over replaces this process, so the return is reached only when it
        // failed.
        RunQtProgram(argv);
        return nullptr;
    }
    if (!XLibrariesThere()) {
        return nullptr;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    // xcb_connect does not return null on failure but a connection in an error state, which still
    // has to be disconnected to free it.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        if (QtServesWithoutX(environment)) {
            RunQtProgram(argv);
            return nullptr;
        }
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zimbalo: cannot open the X display %s\n",
                     display != nullptr ? display : "(DISPLAY is not set)");
        return nullptr;
    }
    // The platform owns the connection from here on. The screen number comes from the display
    // name: ":0.1" gives 1.
    return std::make_unique<InstalledX11Platform>(connection, screen);
}

std::unique_ptr<StartedPlatform> StartX11PlatformOnly()
{
    if (!XLibrariesThere()) {
        return nullptr;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zimbalo: cannot open the X display %s either\n",
                     display != nullptr ? display : "(DISPLAY is not set)");
        return nullptr;
    }
    return std::make_unique<InstalledX11Platform>(connection, screen);
}

} // namespace zimbalo
