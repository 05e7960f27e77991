#pragma once
// What the window manager reads of a top-level window of ours, written one way
// for the main window and the error box (ICCCM and EWMH): who it is (class
// "zimbalo" "zimbalo", this process and machine, that it takes WM_DELETE_WINDOW
// and the keyboard, its kind), its title, its fixed size and place, its Motif
// hints, its state, its owner and its icon. Each call replaces what it writes.

#include "platform/native/Latin1Text.h"
#include "platform/x11/X11Connection.h"
#include "widgets/Geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zimbalo {

class WindowProperties {
public:
    WindowProperties(const X11Connection& connection, xcb_window_t window)
        : connection_(connection), window_(window)
    {
    }

    // WM_CLASS, WM_PROTOCOLS (WM_DELETE_WINDOW), _NET_WM_PID with
    // WM_CLIENT_MACHINE, WM_HINTS (it takes the keyboard, starts normal) and
    // _NET_WM_WINDOW_TYPE `type`.
    void Identify(AtomName type);
    // `title` in UTF-8: _NET_WM_NAME as it is, WM_NAME in Latin-1 (STRING)
    // when it has only Latin-1 characters, else in UTF-8.
    void SetTitle(std::string_view title);
    // WM_NORMAL_HINTS: `size` that cannot change; `place`, when given, the
    // program's and the user's; static gravity puts the client, not its
    // frame, there.
    void SetFixedSize(Size size, std::optional<Point> place, bool staticGravity);
    // _MOTIF_WM_HINTS: the fields flags, functions, decorations.
    void SetMotifHints(std::uint32_t flags, std::uint32_t functions, std::uint32_t decorations);
    // _NET_WM_STATE: one state.
    void SetState(AtomName state);
    void SetTransientFor(xcb_window_t owner);
    // _NET_WM_ICON: width, height and the 0xAARRGGBB pixels, of each size.
    void SetIcon(std::span<const std::uint32_t> cardinals);

private:
    void Set(xcb_atom_t property, xcb_atom_t type, std::uint8_t format, std::size_t count,
             const void* data);
    void SetText(xcb_atom_t property, xcb_atom_t type, std::string_view text);

    const X11Connection& connection_;
    xcb_window_t window_;
};

} // namespace zimbalo
