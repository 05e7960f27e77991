#pragma once
// The keyboard's keymap and state (xkbcommon), from the keymap the compositor
// sends: what a key's code is (its keysym) and what it types. The main window
// takes no keys, so the keymap, which takes milliseconds to compile, is kept as
// text and compiled only when a key is first asked about (the error box's).

#include <cstdint>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace zimbalo {

class WaylandKeyboard {
public:
    WaylandKeyboard() = default;
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The keymap in `fd` (xkb text, `size` bytes), which is closed; a keymap
    // that cannot be read leaves the keys typing nothing.
    void SetKeymap(int fd, std::uint32_t size);
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                      std::uint32_t group);
    // The keysym of the Wayland key code `key`, 0 without a keymap.
    std::uint32_t Keysym(std::uint32_t key);
    // What it types (a Unicode character), or 0.
    char32_t Typed(std::uint32_t key);

private:
    // The state of the keymap last sent, compiled now if it is not yet; null
    // when there is none or it does not compile.
    xkb_state* State();

    struct Modifiers {
        std::uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    };

    std::string pendingKeymap_; // sent, not compiled yet
    Modifiers modifiers_;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

} // namespace zimbalo
