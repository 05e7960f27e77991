#pragma once
// Canvas: where a form paints, handed over by the back end for one paint. It
// draws in the window's pixels (the geometry of the window definition); a back
// end on a denser screen scales what it is given.
//
// Fine pictures: a picture may come with a copy made at kFineScale times its
// size for dense screens (TImage). DrawFinePicture draws that copy over the same
// window pixels, at the screen's own resolution where the canvas has it (reduced
// or enlarged to a scale between, DisplayScale.h); a canvas that draws no finer
// than window pixels draws the picture itself.
//
// The key colour: a form whose colour key cuts its shape names it first
// (UseKeyColour), so that a canvas that filters pictures keeps it out of the
// colours it averages.
//
// The origin and the clip follow a stack: Save() remembers both, Restore() brings
// them back. Translate moves the origin; ClipTo narrows the clip to a rectangle
// given in current coordinates. Nothing is drawn outside the clip.

#include "widgets/Geometry.h"
#include "widgets/Picture.h"
#include "widgets/Text.h"

#include <string_view>

namespace zimbalo {

// How many times the size of its picture a fine picture is, each way.
inline constexpr int kFineScale = 2;

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(Point by) = 0;
    virtual void ClipTo(const Rect& rect) = 0;
    virtual void UseKeyColour(Rgb /*key*/) {}

    // The picture unscaled and opaque with its top-left corner at `at`.
    virtual void DrawPicture(Point at, const Picture& picture) = 0;
    // `picture` at `at`, drawn from `fine` (its copy at kFineScale times the size)
    // where the canvas is that dense. This default draws `picture`.
    virtual void DrawFinePicture(Point at, const Picture& picture, const Picture& /*fine*/)
    {
        DrawPicture(at, picture);
    }
    // `fine` alone over the `size` window pixels at `at`, for a picture whose own
    // pixels were let go on a screen that never draws them (TImage). This
    // default, for a canvas that draws no finer than window pixels, draws nothing.
    virtual void DrawFineOnly(Point /*at*/, Size /*size*/, const Picture& /*fine*/) {}
    virtual void FillRect(const Rect& rect, Rgb colour) = 0;
    // One line of `text` with the line's top-left corner at `at` (see Text.h).
    virtual void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) = 0;
};

} // namespace zimbalo
