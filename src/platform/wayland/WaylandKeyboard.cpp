/*
 * Turns key codes into keysyms and characters by way of xkbcommon. SetKeymap only stores text and
 * SetModifiers only masks until Keysym or Typed calls State, which compiles the waiting text and
 * applies the masks to it. A non-empty pendingKeymap_ means that state_ is out of date.
 */
#include "platform/wayland/WaylandKeyboard.h"

#include "platform/wayland/WaylandOnDemand.h"

#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace zimbalo {

namespace {

// Wayland's key codes are the kernel's; xkb's are 8 more, as X's.
constexpr std::uint32_t kXkbOffset = 8;

} // namespace

WaylandKeyboard::~WaylandKeyboard()
{
    if (context_ != nullptr) { // else the library was never needed: leave it unloaded
        // state_ and keymap_ are null if no keymap compiled; xkbcommon's unref functions accept
        // that.
        xkb_state_unref(state_);
        xkb_keymap_unref(keymap_);
        xkb_context_unref(context_);
    }
}

void WaylandKeyboard::SetKeymap(int fd, std::uint32_t size)
{
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // A mapping outlives its descriptor, so closing first covers the failure path as well.
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    // The text ends with a NUL, which is not part of the keymap.
    const auto* chars = static_cast<const char*>(text);
    pendingKeymap_.assign(chars, strnlen(chars, size));
    munmap(text, size);
}

void WaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched,
                                   std::uint32_t locked, std::uint32_t group)
{
    modifiers_ = {depressed, latched, locked, group};
    // With a keymap waiting, the old state is left alone; State applies modifiers_ to the new one.
    if (state_ != nullptr && pendingKeymap_.empty()) {
        xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
    }
}

xkb_state* WaylandKeyboard::State()
{
    if (pendingKeymap_.empty()) {
        return state_;
    }
    const std::string text = std::move(pendingKeymap_);
    // Emptied before anything can fail, so a bad keymap is tried once and not again at every key.
    pendingKeymap_.clear();
    if (context_ == nullptr) {
        if (!HaveKeymapLibrary()) {
            return nullptr;
        }
        context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (context_ == nullptr) {
            return state_;
        }
    }
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(
        context_, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        return state_; // the last keymap that compiled, if any, goes on
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = xkb_state_new(keymap_);
    if (state_ != nullptr) {
        // A new state starts with no modifiers, so those held now are put back.
        xkb_state_update_mask(state_, modifiers_.depressed, modifiers_.latched, modifiers_.locked,
                              0, 0, modifiers_.group);
    }
    return state_;
}

// For example, Return is 28 to the kernel and 36 to xkb.
std::uint32_t WaylandKeyboard::Keysym(std::uint32_t key)
{
    xkb_state* state = State();
    return state != nullptr ? xkb_state_key_get_one_sym(state, key + kXkbOffset) : 0;
}

char32_t WaylandKeyboard::Typed(std::uint32_t key)
{
    xkb_state* state = State();
    return state != nullptr ? xkb_state_key_get_utf32(state, key + kXkbOffset) : 0;
}

} // namespace zimbalo
