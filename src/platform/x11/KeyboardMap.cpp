/*
 * Holds the keysym table as one flat array with perKeycode_ entries per keycode, and answers
 * lookups by slicing it. The constructor finds the Num Lock bit once by searching the modifiers'
 * rows; Typed then combines a row, that bit and the event's state through KeyText.h's functions.
 */
#include "platform/x11/KeyboardMap.h"

#include <algorithm>

namespace zimbalo {

KeyboardMap::KeyboardMap(std::uint8_t firstKeycode, int perKeycode, std::vector<Keysym> keysyms,
                         std::span<const std::uint8_t> modifierKeycodes, int perModifier)
    : firstKeycode_(firstKeycode),
      perKeycode_(static_cast<std::size_t>(std::max(perKeycode, 0))),
      keysyms_(std::move(keysyms))
{
    constexpr Keysym kNumLock = 0xFF7F;
    if (perModifier <= 0) {
        return;
    }
    const auto per = static_cast<std::size_t>(perModifier);
    // Modifier n owns bit 1 << n, so Num Lock on the fifth modifier (index 4) gives 0x10. If
    // several modifiers hold it, the last one wins.
    for (std::size_t modifier = 0; modifier < 8; ++modifier) {
        for (std::size_t i = 0; i < per && modifier * per + i < modifierKeycodes.size(); ++i) {
            const std::span<const Keysym> row = Row(modifierKeycodes[modifier * per + i]);
            if (std::find(row.begin(), row.end(), kNumLock) != row.end()) {
                numLockMask_ = static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
}

std::span<const Keysym> KeyboardMap::Row(std::uint8_t keycode) const
{
    if (perKeycode_ == 0 || keycode < firstKeycode_) {
        return {};
    }
    // With first keycode 8 and 4 keysyms each, keycode 10 starts at entry 8. The slice is cut
    // short where the table ends early, and it views keysyms_, so it must not outlive the map.
    const std::size_t first = static_cast<std::size_t>(keycode - firstKeycode_) * perKeycode_;
    if (first >= keysyms_.size()) {
        return {};
    }
    return std::span<const Keysym>(keysyms_).subspan(
        first, std::min(perKeycode_, keysyms_.size() - first));
}

std::optional<char> KeyboardMap::Typed(std::uint8_t keycode, std::uint16_t state) const
{
    const std::span<const Keysym> row = Row(keycode);
    if (row.empty()) {
        return std::nullopt;
    }
    // The first group only: its unshifted and shifted keysyms.
    const Keysym keysym =
        ChooseKeysym(row.first(std::min<std::size_t>(2, row.size())), state, numLockMask_);
    return KeyText(keysym, state);
}

} // namespace zimbalo
