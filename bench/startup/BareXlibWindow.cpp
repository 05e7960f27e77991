// The floor of the start-up figures: a bare Xlib window of the program's size
// and kind (430 x 561, without a frame), its background filled by the server,
// doing nothing else.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    const int screen = XDefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, XRootWindow(display, screen), 0, 0, 430, 561,
                                              0, 0, XWhitePixel(display, screen));
    XStoreName(display, window, "Bare Xlib");
    // No frame, as the program's window: the Motif hints' decorations set to none.
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    const long noDecorations[5] = {2, 0, 0, 0, 0};
    XChangeProperty(display, window, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noDecorations), 5);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
