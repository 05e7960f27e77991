/*
 * Packs the rectangles into one RGNDATA block and has GDI build the region in a single call,
 * instead of combining regions one by one.
 */
#include "platform/win32/Win32Region.h"

#include "platform/win32/Win32Api.h"

#include <vector>

namespace zimbalo {

HRGN__* RegionOf(std::span<const Rect> parts)
{
    // The header and the rectangles lie back to back: two parts take 32 + 2 * 16 = 64 bytes.
    // nRgnSize counts only the 32 after the header.
    std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + parts.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(parts.size());
    header->nRgnSize = static_cast<DWORD>(parts.size() * sizeof(RECT));
    Rect bounds;
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect& part = parts[i];
        rects[i] = {part.left, part.top, part.Right(), part.Bottom()};
        bounds = bounds.United(part);
    }
    header->rcBound = {bounds.left, bounds.top, bounds.Right(), bounds.Bottom()};
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<RGNDATA*>(data.data()));
}

} // namespace zimbalo
