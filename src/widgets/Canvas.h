#pragma once
// Canvas: where a form paints, handed over by the back end for one paint. It
// draws in the window's pixels (the geometry of the window definition); a back
// end on a denser screen scales what it is given.
//
// The origin and the clip follow a stack: Save() remembers both, Restore() brings
// them back. Translate moves the origin; ClipTo narrows the clip to a rectangle
// given in current coordinates. Nothing is drawn outside the clip.

#include "widgets/Geometry.h"
#include "widgets/Picture.h"
#include "widgets/Text.h"

#include <string_view>

namespace zimbalo {

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(Point by) = 0;
    virtual void ClipTo(const Rect& rect) = 0;

    // The picture unscaled and opaque with its top-left corner at `at`.
    virtual void DrawPicture(Point at, const Picture& picture) = 0;
    virtual void FillRect(const Rect& rect, Rgb colour) = 0;
    // One line of `text` with the line's top-left corner at `at` (see Text.h).
    virtual void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) = 0;
};

} // namespace zimbalo
