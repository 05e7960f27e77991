#pragma once
// TextPainter: lettering drawn in software into a picture, for a PictureCanvas
// that draws text (a back end whose window shows a picture of ours). The canvas
// hands over its target and where, in the target's own pixels:
//   - `at` is the line's top-left corner (see Text.h), `clip` the part of the
//     target that may change; nothing outside it is written;
//   - at `scale` (DisplayScale.h) target pixels to a window pixel the lettering
//     is drawn that much larger, at its own size for the scale, as a dense
//     screen shows it.
// Colours blend over what is there by the glyphs' coverage.

#include "widgets/DisplayScale.h"
#include "widgets/Geometry.h"
#include "widgets/Picture.h"
#include "widgets/Text.h"

#include <string_view>

namespace zimbalo {

class TextPainter {
public:
    virtual void DrawText(Picture& target, Point at, const Rect& clip, DisplayScale scale,
                          std::string_view text, const FontSpec& font, Rgb colour) const = 0;

protected:
    ~TextPainter() = default;
};

} // namespace zimbalo
