#pragma once
// Lines of a label's text in its rectangle, measured with the back end's
// TextEngine: where each line breaks and where it is drawn.
//
// A line break ("\n") always starts a new line. With wrapping, a line that is
// wider than the box breaks after the last space that lets it fit; a word wider
// than the box on its own breaks after its last character that fits (at least
// one character a line), so a display text without spaces breaks anywhere.
// Spaces at a break belong to neither line. Lines are one Metrics().Height()
// apart; each is placed by the horizontal alignment, the block by the vertical
// one. A block larger than the box is centred (or aligned) all the same and
// overhangs it: cutting it is the drawing's job.

#include "widgets/Geometry.h"
#include "widgets/Text.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace zimbalo {

enum class HorizontalAlignment { Left, Right, Centre };
enum class VerticalAlignment { Top, Centre, Bottom };

struct TextLine {
    std::size_t start = 0;    // the line's characters in the text
    std::size_t length = 0;
    Point at;                 // the line's top-left corner in the box
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;   // one at least, empty for an empty text
    Size extent;                   // the widest line by all lines' height
};

struct TextBox {
    Size size;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = false;            // break lines to the box's width
};

TextBlock LayOutText(const TextEngine& engine, const FontSpec& font, std::string_view text, const TextBox& box);

} // namespace zimbalo
