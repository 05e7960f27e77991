// The program's own entry sequence on the X11 back end given a damaged window
// definition (DamagedDefinition.h), as a process of its own:
//   zimbalo-damaged-start          the definition cut short;
//   zimbalo-damaged-start no-menu  the window without its background.

#include "DamagedDefinition.h"
#include "app/Shell.h"
#include "platform/x11/X11Platform.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fprintf(stderr, "zimbalo-damaged-start: cannot open the X display\n");
        return 2;
    }
    const zimbalo::InstalledX11Platform platform(connection, screen);
    if (argc > 1 && std::string_view(argv[1]) == "no-menu") {
        return zimbalo::ZimbaloMain(zimbalo::DefinitionWithoutMenu());
    }
    return zimbalo::ZimbaloMain(zimbalo::CutShortDefinition());
}
