#include "platform/wayland/WaylandKeyboard.h"

#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

namespace zimbalo {

namespace {

// Wayland's key codes are the kernel's; xkb's are 8 more, as X's.
constexpr std::uint32_t kXkbOffset = 8;

} // namespace

WaylandKeyboard::WaylandKeyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboard::~WaylandKeyboard()
{
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

void WaylandKeyboard::SetKeymap(int fd, std::uint32_t size)
{
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (text == MAP_FAILED || context_ == nullptr) {
        return;
    }
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), size - 1,
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) {
        return;
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = xkb_state_new(keymap_);
}

void WaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched,
                                   std::uint32_t locked, std::uint32_t group)
{
    if (state_ != nullptr) {
        xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
    }
}

std::uint32_t WaylandKeyboard::Keysym(std::uint32_t key) const
{
    return state_ != nullptr ? xkb_state_key_get_one_sym(state_, key + kXkbOffset) : 0;
}

char32_t WaylandKeyboard::Typed(std::uint32_t key) const
{
    return state_ != nullptr ? xkb_state_key_get_utf32(state_, key + kXkbOffset) : 0;
}

} // namespace zimbalo
