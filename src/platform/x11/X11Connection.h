#pragma once
// X11Connection: what every window of the X11 back end shares on its one
// connection to the server, written once for the main window and the error
// box: the connection itself and whether it broke, the screen, the atoms (all
// interned in one batch, their answers collected at the first use), the
// keyboard mapping (fetched at the first use, again once the server reports a
// change), the wait for the next event, what the window manager offers, and
// client messages to it. It only reports a broken connection; what follows
// (ending the program, or an error box giving up) is the caller's.
//
// Properties of a window of ours, as the window manager reads them, are
// written by WindowProperties.h.

#include "platform/x11/KeyboardMap.h"
#include "platform/x11/PixelFormat.h"
#include "platform/xcb/XcbReply.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

enum class AtomName {
    WmProtocols,
    WmDeleteWindow,
    WmChangeState,
    WmClientMachine,
    Utf8String,
    NetWmName,
    NetWmIcon,
    NetWmPid,
    NetWmWindowType,
    NetWmWindowTypeNormal,
    NetWmWindowTypeDialog,
    NetWmState,
    NetWmStateModal,
    NetWmMoveResize,
    NetActiveWindow,
    NetSupported,
    NetSupportingWmCheck,
    MotifWmHints,
    XSettingsSettings,
    Count
};

using EventPtr = XcbPtr<xcb_generic_event_t>;

// The visual our windows are made with, its colormap and how it stores pixels.
struct WindowVisual {
    xcb_visualid_t id = 0;
    std::uint8_t depth = 0;
    xcb_colormap_t colormap = 0;
    PixelFormat format;
};

class X11Connection {
public:
    // Takes `connection` (open, without error) over and disconnects it when it
    // goes; `screenNumber` is the one xcb_connect chose (the first when there
    // is no such screen).
    X11Connection(xcb_connection_t* connection, int screenNumber);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Xcb() const { return connection_; }
    const xcb_screen_t& Screen() const { return *screen_; }
    int ScreenNumber() const { return screenNumber_; }
    bool IsBroken() const { return xcb_connection_has_error(connection_) != 0; }

    xcb_atom_t Atom(AtomName name) const;
    // An atom that is not ours to create (a selection's): none when nobody made it.
    xcb_atom_t ExistingAtom(std::string_view name) const;

    // The next event. With none queued, `idle` runs, what it asked for is sent,
    // and the call sleeps until the server speaks. Null once the connection broke.
    EventPtr NextEvent(const std::function<void()>& idle = {});
    // An event already read from the server, without waiting; null when none is.
    EventPtr QueuedEvent();

    const KeyboardMap& Keyboard();

    // The screen's visual for our windows (VisualChoice.h), chosen at the first
    // call, with a colormap of its own unless it is the root's; a PseudoColor
    // visual gets the colour cube allocated in it. Null when no visual of the
    // screen can show our pictures.
    const WindowVisual* Visual();

    // An EWMH window manager is running...
    bool WindowManagerRuns() const;
    // ... and it names `hint` among those it supports (_NET_SUPPORTED).
    bool WindowManagerSupports(xcb_atom_t hint) const;
    // A client message about `window` of type `type`, 32-bit data, to the
    // window manager (sent to the root, as EWMH asks).
    void SendToWindowManager(xcb_window_t window, xcb_atom_t type,
                             const std::array<std::uint32_t, 5>& data) const;

    // The value of `property` of `window` as bytes, if it has that type (any
    // type: XCB_ATOM_ANY) and `format`.
    std::optional<std::vector<std::uint8_t>> Property(xcb_window_t window, xcb_atom_t property,
                                                      xcb_atom_t type, std::uint8_t format,
                                                      std::uint32_t longLength) const;

    // The whole text of `property` (type `type`, 8 bits a unit) of `window`,
    // however many replies it takes (PropertyPieces.h); `first` is the request
    // for its start, sent already so that its answer is on the way.
    std::string WholeText(xcb_get_property_cookie_t first, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type) const;
    // That request: from the start, one piece long.
    xcb_get_property_cookie_t AskText(xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) const;

private:
    void Note(const xcb_generic_event_t& event);
    void CollectAtoms() const;

    xcb_connection_t* connection_;
    const xcb_screen_t* screen_ = nullptr;
    int screenNumber_ = 0;
    mutable std::array<xcb_intern_atom_cookie_t, static_cast<std::size_t>(AtomName::Count)>
        atomCookies_{};
    mutable std::array<xcb_atom_t, static_cast<std::size_t>(AtomName::Count)> atoms_{};
    mutable bool atomsCollected_ = false;
    std::optional<KeyboardMap> keyboard_;
    std::optional<std::optional<WindowVisual>> visual_;
};

} // namespace zimbalo
