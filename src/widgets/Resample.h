#pragma once
// Drawing a picture at a scale that is not a whole multiple of its own: the
// skin's art (at 1 or kFineScale times the window's size) onto a screen of any
// quarter step (DisplayScale.h).
//
// Every target pixel is the area average of the source pixels under it, each
// weighted by how much of it lies under the target pixel (exact, in integers).
// Reducing 2x art to 1.5x gives each screen pixel the mean of the one to nine
// pixels it covers; enlarging gives mostly single pixels with averaged seams,
// never the blur of a wider filter.
//
// The key colour is kept apart: a target pixel is key-coloured when no more
// than half of the area under it is, by weight, of other colours (the shape's
// edge is decided per target pixel on its own), and its colour is otherwise the
// average of the pixels under it that are not key-coloured, so no pink bleeds
// into the window's edge. Without a key every pixel counts.
//
// Placement is global: the source lies with its top-left corner at window
// point `at`, and target pixel (x, y) is screen pixel (x, y) + `offset`, so two
// pictures drawn side by side (a picture button on the background) meet where
// one picture drawn whole would be, and a band of the window comes out as the
// same rows of the whole.

#include "widgets/DisplayScale.h"
#include "widgets/Picture.h"

#include <optional>

namespace zimbalo {

struct ScaledPlacement {
    int sourceScale = 1; // source pixels per window pixel each way: 1 or 2
    Point at;            // window pixels
    DisplayScale scale;  // screen pixels per window pixel
    Point offset;        // the screen pixel of the target's top-left corner
};

// Draws the part of `source` that lies under `area` (target pixels, within the
// target) as above; target pixels that no source pixel lies under are left.
void DrawScaled(Picture& target, const Rect& area, const Picture& source,
                const ScaledPlacement& placement, std::optional<Rgb> key);

} // namespace zimbalo
