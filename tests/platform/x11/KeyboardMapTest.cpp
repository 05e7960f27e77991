#include "platform/x11/KeyboardMap.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zimbalo {
namespace {

constexpr Keysym kNumLock = 0xFF7F;
constexpr Keysym kKeypadEnd = 0xFF9C;
constexpr Keysym kKeypad1 = 0xFFB1;
constexpr std::uint16_t kMod2 = 0x10;

// Keycodes 8..11 of a small keyboard, two keysyms each: "a A", "1 !", Num Lock,
// and the keypad's End / 1.
KeyboardMap SmallKeyboard(std::span<const std::uint8_t> modifiers, int perModifier)
{
    return {8, 2, {'a', 'A', '1', '!', kNumLock, 0, kKeypadEnd, kKeypad1}, modifiers, perModifier};
}

TEST(KeyboardMapTest, NumLockIsTheModifierThatHoldsItsKey)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> modifiers; // 8 modifiers of perModifier keycodes
        int perModifier;
        std::uint16_t mask;
    };
    const std::array<Case, 4> cases = {{
        {"on Mod2, as usual", {0, 0, 0, 0, 10, 0, 0, 0}, 1, kMod2},
        {"second of two on Mod4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 0, 0}, 2, 0x40},
        {"on no modifier", {9, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {"a keycode outside the map", {0, 0, 0, 0, 200, 0, 0, 0}, 1, 0},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(SmallKeyboard(c.modifiers, c.perModifier).NumLockMask(), c.mask) << c.name;
    }
    EXPECT_EQ(SmallKeyboard({}, 0).NumLockMask(), 0) << "no modifier mapping";
}

TEST(KeyboardMapTest, RowsAreTheKeycodesOwnKeysymsOnly)
{
    const KeyboardMap keyboard = SmallKeyboard({}, 0);
    EXPECT_EQ(std::vector<Keysym>(keyboard.Row(9).begin(), keyboard.Row(9).end()),
              (std::vector<Keysym>{'1', '!'}));
    EXPECT_TRUE(keyboard.Row(7).empty()) << "below the first keycode";
    EXPECT_TRUE(keyboard.Row(12).empty()) << "past the last";
    EXPECT_TRUE(KeyboardMap().Row(8).empty()) << "no mapping fetched";
    // A mapping cut short gives the last key what there is of it.
    const KeyboardMap cut(8, 2, {'a', 'A', '1'}, {}, 0);
    EXPECT_EQ(cut.Row(9).size(), 1u);
}

TEST(KeyboardMapTest, KeysTypeWithShiftAndNumLock)
{
    const std::array<std::uint8_t, 8> modifiers = {0, 0, 0, 0, 10, 0, 0, 0};
    const KeyboardMap keyboard = SmallKeyboard(modifiers, 1);
    struct Case {
        std::uint8_t keycode;
        std::uint16_t state;
        std::optional<char> typed;
    };
    const std::array<Case, 7> cases = {{
        {8, 0, 'a'},
        {8, kShiftMask, 'A'},
        {9, kShiftMask, '!'},
        {11, kMod2, '1'},                       // Num Lock on: the keypad's digit
        {11, 0, std::nullopt},                  // off: End, which types nothing
        {11, kMod2 | kShiftMask, std::nullopt}, // Shift undoes Num Lock
        {12, 0, std::nullopt},                  // no such key
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(keyboard.Typed(c.keycode, c.state), c.typed)
            << "keycode " << int{c.keycode} << " state " << c.state;
    }
}

} // namespace
} // namespace zimbalo
