#pragma once
// Where everything of the native programs' error box goes (on X11 and on
// Wayland), without a display: the message's lines and the box's size, icon,
// text and button, in pixels of the box.
//
// BreakMessage turns a message into the lines the box shows: it breaks at "\r\n"
// and "\n" (a break at the very end adds no empty line) and wraps each line at
// spaces so that none is wider than `maxWidth`, as measured by `width`. The
// spaces where a line wraps are dropped; a word wider than `maxWidth` on its own
// is cut between characters. Widths are taken as additive: the width of two runs
// side by side is the sum of theirs, which holds for lettering without kerning.
//
// LayOutErrorBox places the stop icon at the top left, the lines to its right
// (centred against the icon when they are shorter than it), and the OK button
// centred under both. The box is as wide as its text, never narrower than its
// button or than `minWidth` (room for the caption in the title bar), and never
// wider or taller than `limit` (the screen): lines that do not fit are left out.

#include "widgets/DisplayScale.h"
#include "widgets/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

using TextWidth = std::function<int(std::string_view)>;

std::vector<std::string> BreakMessage(std::string_view text, int maxWidth, const TextWidth& width);

struct ErrorBoxMetrics {
    int margin = 12;        // around the contents
    int iconSize = 32;      // the stop icon is square
    int iconGap = 12;       // between the icon and the text
    int maxTextWidth = 420; // where lines wrap
    int lineHeight = 15;    // base line to base line
    int buttonGap = 14;     // between the contents and the button
    Size button{75, 23};

    // These at `scale`, each length rounded as window edges are; the line height
    // is the face's own (lineHeight: its ascent plus descent and `leading`).
    static ErrorBoxMetrics At(DisplayScale scale, int ascentAndDescent, int leading = 2);
};

struct ErrorBoxLayout {
    Size box;
    Rect icon;
    Point text; // the first line's top-left corner
    int lineHeight = 0;
    std::vector<std::string> lines;
    Rect button;
};

ErrorBoxLayout LayOutErrorBox(std::string_view text, const TextWidth& width, int minWidth,
                              Size limit, const ErrorBoxMetrics& metrics = {});

} // namespace zimbalo
