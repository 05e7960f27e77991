#pragma once
// Lines of a label's text in its rectangle, measured with the back end's
// TextEngine: where each line breaks, the font it is drawn in and where.
//
// A line break ("\n") always starts a new line. With wrapping, a line that is
// wider than the box breaks after the last space that lets it fit; a word wider
// than the box on its own breaks after its last character that fits (at least
// one character a line). Spaces at a break belong to neither line. Lines are one
// Metrics().Height() apart; each is placed by the horizontal alignment, the block
// by the vertical one. A block larger than the box is centred (or aligned) all
// the same and overhangs it: cutting it is the drawing's job.
//
// One word is never broken where the box asks for it (`shrinkTo`): a text without
// a space or a line break, such as a number, is read as a whole, and "0.3333" over
// "33" reads as two numbers. Such a text wider than the box stays on one line,
// drawn in the same face at the largest smaller character height at which it fits,
// down to `shrinkTo` pixels; a text too wide even then (a very long entry) is drawn
// at that height showing its end, the part last typed, led by kEllipsis, in whole
// characters. Texts with spaces wrap as above.

#include "widgets/Geometry.h"
#include "widgets/Text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

enum class HorizontalAlignment { Left, Right, Centre };
enum class VerticalAlignment { Top, Centre, Bottom };

// What leads a line that shows only the end of its text: three full stops, which
// every font has.
inline constexpr std::string_view kEllipsis = "...";

struct TextLine {
    std::size_t start = 0; // the line's characters in the text
    std::size_t length = 0;
    bool ellipsis = false; // drawn led by kEllipsis (included in `width`)
    Point at;              // the line's top-left corner in the box
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines; // one at least, empty for an empty text
    Size extent;                 // the widest line by all lines' height
    FontSpec font;               // what the lines are measured and drawn in
};

struct TextBox {
    Size size;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = false; // break lines to the box's width
    // With wrap, the smallest character height (pixels) a one-word text may be
    // shrunk to instead of being broken; 0 breaks it like any other.
    int shrinkTo = 0;
};

TextBlock LayOutText(const TextEngine& engine, const FontSpec& font, std::string_view text,
                     const TextBox& box);

// The characters of `line` as drawn, kEllipsis included.
std::string LineText(std::string_view text, const TextLine& line);

} // namespace zimbalo
