#pragma once
// A Wayland window's pixels are premultiplied ARGB: its shape is its alpha.
// ApplyShapeAlpha makes the pixels of `area` that the shape `parts` (banded, as
// ShapeRects gives them, in the picture's pixels) covers opaque, keeping their
// colour, and every other pixel of it fully transparent (all four bytes 0), so
// that the desktop shows through where the key colour was. With no parts the
// window is a plain rectangle: the whole area opaque. The pictures drawn into
// it leave their alpha byte as it came, which is no alpha to show.

#include "widgets/Geometry.h"
#include "widgets/Picture.h"

#include <span>

namespace zimbalo {

void ApplyShapeAlpha(Picture& picture, const Rect& area, std::span<const Rect> parts);

} // namespace zimbalo
