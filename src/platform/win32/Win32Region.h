#pragma once
// A window region from the shape's rectangles (Shape.h), which come in a
// region's own banded order and are handed over as they are.

#include "widgets/Geometry.h"

#include <span>

struct HRGN__;

namespace zimbalo {

// The region, or null when GDI has no memory for it; the caller owns it.
HRGN__* RegionOf(std::span<const Rect> parts);

} // namespace zimbalo
