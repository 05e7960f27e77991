/*
 * Turns each offered visual into a number and keeps the highest, so the order of preference lives
 * in the rank values alone. The pixel size is looked up by depth in the server's formats, and a
 * size that cannot be written rules a visual out before its class is considered.
 */
#include "platform/x11/VisualChoice.h"

namespace zimbalo {

namespace {

int BitsPerPixel(std::span<const DepthFormat> formats, std::uint8_t depth)
{
    for (const DepthFormat& format : formats) {
        if (format.depth == depth) {
            return format.bitsPerPixel;
        }
    }
    // A depth the server lists no format for gives 0, which Writable refuses.
    return 0;
}

bool Writable(int bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

} // namespace

std::optional<ChosenVisual> ChooseVisual(std::span<const VisualOffer> visuals,
                                         std::span<const DepthFormat> formats,
                                         std::uint32_t rootVisual)
{
    // Better ranks first; among equals the root visual, then the first offered.
    const auto rank = [&formats, rootVisual](const VisualOffer& visual) -> int {
        const int bits = BitsPerPixel(formats, visual.depth);
        if (!Writable(bits)) {
            return -1;
        }
        if (visual.visualClass == VisualClass::TrueColor) {
            if (visual.depth == 24 && bits == 32 && visual.redMask == 0xFF0000 &&
                visual.greenMask == 0xFF00 && visual.blueMask == 0xFF) {
                return 1000;
            }
            if (visual.id == rootVisual) {
                return 900;
            }
            // Depth 16 gives 116 and depth 30 gives 130: below the root's 900, above PseudoColor's
            // 10.
            return visual.depth <= 30 ? 100 + visual.depth : -1;
        }
        if (visual.visualClass == VisualClass::PseudoColor && visual.depth == 8) {
            return 10;
        }
        return -1;
    };
    const VisualOffer* best = nullptr;
    int bestRank = -1;
    for (const VisualOffer& visual : visuals) {
        const int r = rank(visual);
        // An unusable visual ranks -1, which neither exceeds the starting bestRank nor passes r >=
        // 0, so best stays null if there is nothing better.
        if (r > bestRank || (r == bestRank && r >= 0 && visual.id == rootVisual)) {
            best = &visual;
            bestRank = r;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return ChosenVisual{*best, BitsPerPixel(formats, best->depth),
                        best->visualClass == VisualClass::PseudoColor};
}

} // namespace zimbalo
