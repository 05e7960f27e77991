#pragma once
// The parts of a window still to be painted, as the back ends keep them: an
// area already inside a part adds nothing, an empty one is left out, and past
// kMostDirtyParts they are joined into one rectangle around them all (painting
// a little too much costs less than a long list of pieces).

#include "widgets/Geometry.h"

#include <cstddef>
#include <vector>

namespace zimbalo {

inline constexpr std::size_t kMostDirtyParts = 8;

void AddDirtyPart(std::vector<Rect>& parts, const Rect& area);

} // namespace zimbalo
