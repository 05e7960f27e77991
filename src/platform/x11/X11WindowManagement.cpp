// What the window tells the window manager and asks of it: its title, frame,
// size and place, being shown, minimised and withdrawn.
#include "platform/x11/X11Window.h"

#include "platform/x11/WindowProperties.h"
#include "platform/x11/X11Platform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace zimbalo {

void X11Window::SetTitle(const std::string& title)
{
    WindowProperties(platform_.Connection(), id_).SetTitle(Utf8FromLatin1(title));
}

void X11Window::SetFrameless(bool frameless)
{
    // Motif hints: the decorations are given: all of them, or none.
    constexpr std::uint32_t kDecorationsGiven = 2;
    WindowProperties(platform_.Connection(), id_)
        .SetMotifHints(kDecorationsGiven, 0, frameless ? 0u : 1u);
}

void X11Window::SetSizeHints(bool withPosition)
{
    const std::optional<Point> place =
        withPosition ? std::optional<Point>(screenPosition_) : std::nullopt;
    WindowProperties(platform_.Connection(), id_).SetFixedSize(ScreenSize(), place, false);
}

void X11Window::SetClientSize(Size size)
{
    size_ = {std::max(size.width, 1), std::max(size.height, 1)};
    const Size screen = ScreenSize();
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(screen.width),
                                                 static_cast<std::uint32_t>(screen.height)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    SetSizeHints(positioned_);
    painted_ = false;
    dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
}

void X11Window::Map()
{
    shown_ = true;
    // With nobody to hand out the keyboard, a window shown takes it itself, and
    // so is the active window that error boxes belong to.
    focusOnMap_ = !platform_.WindowManagerRuns();
    xcb_map_window(connection_, id_);
    xcb_flush(connection_);
}

void X11Window::ShowAt(Point position)
{
    MoveTo(position);
    positioned_ = true;
    SetSizeHints(true);
    Map();
}

void X11Window::Show()
{
    Map();
}

void X11Window::ShowCentred()
{
    const xcb_screen_t& screen = platform_.RootScreen();
    const Point at = CentredPosition({0, 0, screen.width_in_pixels, screen.height_in_pixels},
                                     ScreenSize(), {0, 0});
    // The place asked for in window pixels; the window goes exactly to `at`.
    position_ = scale_.FromScreen(at);
    screenPosition_ = at;
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(at.x),
                                                 static_cast<std::uint32_t>(at.y)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    positioned_ = true;
    SetSizeHints(true);
    Map();
}

void X11Window::SetScale(DisplayScale scale)
{
    if (scale == scale_) {
        return;
    }
    const Point at = ScreenPosition();
    scale_ = scale;
    screenPosition_ = at;
    SetClientSize(size_);
    // The same top-left corner on the screen.
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(at.x),
                                                 static_cast<std::uint32_t>(at.y)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    position_ = scale_.FromScreen(at);
    exposed_.clear();
    events_.ScaleChanged();
    xcb_flush(connection_);
}

Point X11Window::ScreenPosition() const
{
    if (!mapped_) {
        return screenPosition_;
    }
    const xcb_window_t root = platform_.RootScreen().root;
    auto* reply = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id_, root, 0, 0), nullptr);
    if (reply == nullptr) {
        return screenPosition_;
    }
    const Point at{reply->dst_x, reply->dst_y};
    std::free(reply);
    return at;
}

Point X11Window::Position() const
{
    return mapped_ ? scale_.FromScreen(ScreenPosition()) : position_;
}

void X11Window::MoveTo(Point position)
{
    position_ = position;
    const Point at = scale_.ToScreen(position);
    screenPosition_ = at;
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(at.x),
                                                 static_cast<std::uint32_t>(at.y)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    xcb_flush(connection_);
}

void X11Window::Minimize()
{
    constexpr std::uint32_t kIconicState = 3;
    platform_.Connection().SendToWindowManager(id_, platform_.Atom(AtomName::WmChangeState),
                                               {kIconicState, 0, 0, 0, 0});
    xcb_flush(connection_);
}

void X11Window::Close()
{
    if (!shown_) {
        return;
    }
    shown_ = false;
    xcb_unmap_window(connection_, id_);
    // Withdrawn (ICCCM): a window manager that reparented the window hears it too.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = platform_.RootScreen().root;
    unmap.window = id_;
    xcb_send_event(connection_, 0, platform_.RootScreen().root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&unmap));
    xcb_flush(connection_);
}

} // namespace zimbalo
