#pragma once
// Whether Qt's drawing can reach the X screen the program is on. Qt paints a
// window into an image of the screen's pixel format and puts that on the
// window; for a visual whose format no Qt image has (the 8-bit screens, whose
// colours are a palette or three bits of red and green and two of blue) it
// paints nothing at all, and the window stays black. There the program says so
// and ends instead.
//
// A plain window on X11 gets the screen's default visual, which is the one
// checked. Other platforms (Wayland, offscreen) choose their own formats and are
// not checked.

#include <optional>
#include <string>

namespace zimbalo {

struct VisualFacts {
    int visualClass = 0; // X11's: 4 TrueColor, 5 DirectColor, 3 PseudoColor...
    int depth = 0;
    unsigned long redMask = 0;
    unsigned long greenMask = 0;
    unsigned long blueMask = 0;
};

// Qt draws on a TrueColor visual of the formats 5-5-5 (depth 15), 5-6-5 (16),
// 8-8-8 (24, 32) and 10-10-10 (30), red highest; on nothing else.
bool QtDrawsOn(const VisualFacts& visual);

// The line that refuses `visual`.
std::string VisualRefusal(const VisualFacts& visual);

// On X11 (Qt's xcb platform): the default visual of the default screen. nullopt
// on every other platform.
std::optional<VisualFacts> ScreenVisual();

} // namespace zimbalo
