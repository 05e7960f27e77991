// Zimbalo: a calculator for young children, on X11; a Wayland session is handed
// to the program on Qt before anything is opened.

#include "KalkulatorKod/Brenvik.h"
#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"
#include "platform/x11/QtHandOver.h"
#include "platform/x11/SessionChoice.h"
#include "platform/x11/X11Platform.h"

#include <cstdio>
#include <cstdlib>

int main(int /*argc*/, char** argv)
{
    const zimbalo::SessionEnvironment environment = zimbalo::ProcessSessionEnvironment();
    if (zimbalo::QtServesSession(environment)) {
        zimbalo::RunQtProgram(argv);
        return 1;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        if (zimbalo::QtServesWithoutX(environment)) {
            zimbalo::RunQtProgram(argv);
            return 1;
        }
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zimbalo: cannot open the X display %s\n",
                     display != nullptr ? display : "(DISPLAY is not set)");
        return 1;
    }
    const zimbalo::InstalledX11Platform platform(connection, screen);
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
