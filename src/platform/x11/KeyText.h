#pragma once
// What a key press types, from the core keyboard mapping: the keysym the
// pressed key stands for under the modifiers held (the core protocol's rule for
// the first group: Shift, Lock and Num Lock), and the Latin-1 character of that
// keysym, as the form receives it. Keypad digits and operators type their
// characters (with Num Lock, or always for the operators), Return and Enter
// '\r', BackSpace '\b', Tab '\t', Escape 0x1B, Delete 0x7F; with Control a
// character from '@' to '~' becomes its control character. Other keys type
// nothing.

#include <cstdint>
#include <optional>
#include <span>

namespace zimbalo {

using Keysym = std::uint32_t;

// Modifier bits of a key event's state.
constexpr std::uint16_t kShiftMask = 1;
constexpr std::uint16_t kLockMask = 2;
constexpr std::uint16_t kControlMask = 4;

// The keysym of a key whose mapping row is `row` (the keysyms of its keycode)
// under `state`; `numLockMask` is the modifier bit Num Lock is on (0: none).
// 0 (NoSymbol) for a key with none.
Keysym ChooseKeysym(std::span<const Keysym> row, std::uint16_t state, std::uint16_t numLockMask);

// The character `keysym` types with `state`'s Control, or none.
std::optional<char> KeyText(Keysym keysym, std::uint16_t state);

} // namespace zimbalo
