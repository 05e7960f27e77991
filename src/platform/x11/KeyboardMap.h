#pragma once
// The core keyboard mapping as the server hands it out (GetKeyboardMapping and
// GetModifierMapping), kept without a display: the keysyms of each keycode, and
// which modifier bit Num Lock is on. The connection (X11Connection.h) fetches it
// once and again after the server says the keyboard changed; the main window
// asks it what a key types, the error box which keys answer it.

#include "platform/x11/KeyText.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zimbalo {

class KeyboardMap {
public:
    KeyboardMap() = default;
    // `keysyms` holds `perKeycode` keysyms for each keycode from `firstKeycode`
    // on; `modifierKeycodes` the keycodes of the eight modifiers, `perModifier`
    // each (0: none there).
    KeyboardMap(std::uint8_t firstKeycode, int perKeycode, std::vector<Keysym> keysyms,
                std::span<const std::uint8_t> modifierKeycodes, int perModifier);

    // The keysyms of `keycode`; empty for a keycode the mapping does not cover.
    std::span<const Keysym> Row(std::uint8_t keycode) const;
    // The modifier bit of Num Lock, 0 when no modifier holds it.
    std::uint16_t NumLockMask() const { return numLockMask_; }
    // What a press of `keycode` with `state` types (KeyText.h).
    std::optional<char> Typed(std::uint8_t keycode, std::uint16_t state) const;

private:
    std::uint8_t firstKeycode_ = 0;
    std::size_t perKeycode_ = 0;
    std::vector<Keysym> keysyms_;
    std::uint16_t numLockMask_ = 0;
};

} // namespace zimbalo
