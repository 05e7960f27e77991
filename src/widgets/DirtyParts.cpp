/*
 * Checks the new area against each held part in turn; older parts lying inside the new one stay
 * until a join.
 */
#include "widgets/DirtyParts.h"

namespace zimbalo {

void AddDirtyPart(std::vector<Rect>& parts, const Rect& area)
{
    if (area.IsEmpty()) {
        return;
    }
    for (const Rect& part : parts) {
        if (part.Intersected(area) == area) {
            return;
        }
    }
    // A ninth uncovered area turns eight parts into one.
    if (parts.size() >= kMostDirtyParts) {
        Rect all = area;
        for (const Rect& part : parts) {
            all = all.United(part);
        }
        parts.assign(1, all);
        return;
    }
    parts.push_back(area);
}

} // namespace zimbalo
