#pragma once
// The window's shape from its composed picture: every pixel whose colour is not
// the key colour, as a list of rectangles a back end hands to the window system.
//
// The rectangles come in bands, top to bottom, and left to right within a band;
// the rectangles of a band share their top and height and do not touch. That is
// the order X regions, Qt's QRegion::setRects and Win32 region data want, so a
// back end passes them on unchanged. A row whose runs start and end where those
// of the row above do makes that band one pixel taller: most rows of a skin are
// alike, and the window system gets a few dozen rectangles instead of one or more
// per row. Colours are compared on red, green and blue (SameColour).

#include "widgets/Geometry.h"
#include "widgets/Picture.h"

#include <span>
#include <vector>

namespace zimbalo {

// The pixels of `picture` whose colour is not `key`; none for a null picture.
std::vector<Rect> ShapeRects(const Picture& picture, Rgb key);

// Where the rows of a picture too large to hold whole come from: Row(y) for y
// from 0 up, each `width` pixels, valid until the next call.
class PictureRows {
public:
    virtual const Rgb* Row(int y) = 0;

protected:
    ~PictureRows() = default;
};

// The same for a `size` picture given row by row.
std::vector<Rect> ShapeRects(Size size, PictureRows& rows, Rgb key);

// A picture laid over another with its top-left corner at `at`.
struct PicturePatch {
    Point at;
    Picture picture;
};

// The same for `base` with `patches` laid over it, later ones over earlier ones,
// each cut to the base: the shape of a large picture with a few small things
// drawn on it, without a copy of the whole.
std::vector<Rect> ShapeRects(const Picture& base, std::span<const PicturePatch> patches, Rgb key);

} // namespace zimbalo
