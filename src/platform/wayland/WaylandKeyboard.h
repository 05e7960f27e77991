#pragma once
// The keyboard's keymap and state (xkbcommon), from the keymap the compositor
// sends: what a key's code is (its keysym) and what it types.

#include <cstdint>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace zimbalo {

class WaylandKeyboard {
public:
    WaylandKeyboard();
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The keymap in `fd` (xkb text, `size` bytes), which is closed; a keymap
    // that cannot be read leaves the keys typing nothing.
    void SetKeymap(int fd, std::uint32_t size);
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                      std::uint32_t group);
    // The keysym of the Wayland key code `key`, 0 without a keymap.
    std::uint32_t Keysym(std::uint32_t key) const;
    // What it types (a Unicode character), or 0.
    char32_t Typed(std::uint32_t key) const;

private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

} // namespace zimbalo
