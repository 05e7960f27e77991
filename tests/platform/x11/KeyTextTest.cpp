/*
 * Checks which character a key press types, given the keysyms on its keycode and the modifier bits
 * held down. Each table row goes through Typed, where ChooseKeysym picks one keysym from the row
 * and KeyText turns it, together with the same state, into a character or nothing. The second test
 * calls ChooseKeysym alone, for a keyboard on which no modifier bit stands for Num Lock.
 */
#include "platform/x11/KeyText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zimbalo {
namespace {

constexpr std::uint16_t kNumLock = 0x10; // Mod2, where Num Lock usually is

struct KeyCase {
    const char* what;
    // The plain keysym comes first, the shifted one second; a row may also hold one keysym or
    // none.
    std::vector<Keysym> row; // the keycode's keysyms
    std::uint16_t state;
    // nullopt means that the key types nothing.
    std::optional<char> typed;
};

std::optional<char> Typed(const KeyCase& c)
{
    return KeyText(ChooseKeysym(c.row, c.state, kNumLock), c.state);
}

TEST(KeyTextTest, KeysTypeWhatALatin1KeyboardTypes)
{
    const std::uint16_t shift = kShiftMask;
    const std::uint16_t lock = kLockMask;
    const std::uint16_t control = kControlMask;
    // On the keypad Shift and Num Lock cancel out: either alone gives '7', both or neither gives
    // nothing. 0xF7 and 0xD7 lie 0x20 apart just like the letters 0xE4 and 0xC4, so a Caps Lock
    // rule based on that distance alone would fail here.
    const KeyCase cases[] = {
        {"digit", {'5', '%'}, 0, '5'},
        {"shifted digit", {'5', '%'}, shift, '%'},
        {"caps lock leaves digits", {'5', '%'}, lock, '5'},
        {"letter", {'a', 'A'}, 0, 'a'},
        {"shifted letter", {'a', 'A'}, shift, 'A'},
        {"caps lock letter", {'a', 'A'}, lock, 'A'},
        {"letter with one keysym", {'q'}, shift, 'Q'},
        {"Latin-1 letter", {0xE4, 0xC4}, lock, '\xC4'},
        {"division sign is no letter", {0xF7, 0xD7}, lock, '\xF7'},
        {"plus", {'+', '*'}, 0, '+'},
        {"Return", {0xFF0D}, 0, '\r'},
        {"keypad Enter", {0xFF8D}, 0, '\r'},
        {"BackSpace", {0xFF08}, 0, '\b'},
        {"Escape", {0xFF1B}, 0, '\x1B'},
        {"Tab", {0xFF09, 0xFE20}, 0, '\t'},
        {"Delete", {0xFFFF}, 0, '\x7F'},
        {"keypad 7 with Num Lock", {0xFF95, 0xFFB7}, kNumLock, '7'},
        {"keypad 7 without Num Lock is Home", {0xFF95, 0xFFB7}, 0, std::nullopt},
        {"Shift undoes Num Lock", {0xFF95, 0xFFB7}, kNumLock | shift, std::nullopt},
        {"Shift on the keypad without Num Lock", {0xFF95, 0xFFB7}, shift, '7'},
        {"keypad decimal", {0xFF9F, 0xFFAE}, kNumLock, '.'},
        {"keypad plus", {0xFFAB}, 0, '+'},
        {"keypad minus", {0xFFAD}, kNumLock, '-'},
        {"keypad times", {0xFFAA}, 0, '*'},
        {"keypad divide", {0xFFAF}, 0, '/'},
        {"keypad equals", {0xFFBD}, 0, '='},
        {"Control A", {'a', 'A'}, control, '\x01'},
        {"Control digit stays", {'5', '%'}, control, '5'},
        {"function key", {0xFFBE}, 0, std::nullopt},
        {"Shift key", {0xFFE1}, 0, std::nullopt},
        {"no keysym", {}, 0, std::nullopt},
        {"Unicode keysym", {0x10020AC}, 0, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(Typed(c), c.typed) << c.what;
    }
}

TEST(KeyTextTest, WithoutNumLockModifierKeypadKeysTypeNoDigits)
{
    const std::vector<Keysym> row = {0xFF95, 0xFFB7};
    // Bit 0x10 is set in the state, but with a Num Lock mask of 0 it must not select the second
    // keysym.
    EXPECT_EQ(ChooseKeysym(row, 0x10, 0), 0xFF95u);
}

} // namespace
} // namespace zimbalo
