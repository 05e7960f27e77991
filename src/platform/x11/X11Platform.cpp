/*
 * Joins the program to an X server: a loop takes events off the connection, Dispatch finds the
 * window an event belongs to, and that window turns it into calls on its form. Windows enter and
 * leave windows_ through Add and Remove, and that list decides which ids count as ours. Painting
 * waits for the idle callback in Run. While an error box is up, RunBox's callback dispatches and
 * paints instead, and modal_ has the windows drop input. A lost connection or window ends in
 * std::exit, so callers get no error to handle.
 */
#include "platform/x11/X11Platform.h"

#include "platform/x11/XcbLibrary.h"

#include "platform/native/ModuleLocation.h"
#include "platform/x11/DeviceScale.h"
#include "platform/x11/ErrorBox.h"
#include "platform/x11/EventWindow.h"
#include "platform/x11/WindowProperties.h"
#include "platform/x11/X11Window.h"
#include "platform/x11/XSettings.h"

#include <xcb/shape.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace zimbalo {

namespace {

// The server runs on this machine and can read our shared memory.
bool LocalDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return false;
    }
    // ":0" and "unix:0" count as local; "localhost:10.0", as ssh forwarding sets it, does not,
    // since the server behind it may be on another machine.
    const std::string_view name(display);
    return name.starts_with(":") || name.starts_with("unix:") || name.starts_with("/");
}

} // namespace

X11Platform::X11Platform(xcb_connection_t* connection, int screenNumber)
    : connection_(connection, screenNumber)
{
    xcb_connection_t* const xcb = connection_.Xcb();
    const xcb_screen_t& screen = connection_.Screen();
    // These requests only go out here and are answered further down, so they need not each wait
    // for a round trip of their own.
    xcb_prefetch_extension_data(xcb, ShapeExtensionId());
    xcb_prefetch_extension_data(xcb, ShmExtensionId());
    const xcb_get_property_cookie_t resources =
        connection_.AskText(screen.root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);

    visual_ = connection_.Visual();
    // The accessors for the windows' visual, colormap, depth and format dereference visual_
    // without a test, so a null must not get past this point.
    if (visual_ == nullptr) {
        std::fprintf(stderr, "zimbalo: the X screen has no visual that can show the window "
                             "(TrueColor, or PseudoColor of depth 8)\n");
        std::exit(1);
    }

    // The whole database: a large theme's may take more than one reply.
    scale_ = ScaleOf(
        connection_.WholeText(resources, screen.root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING));
    // A new Xft.dpi while the program runs comes as a change of the root's property.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(xcb, screen.root, XCB_CW_EVENT_MASK, &rootEvents);

    // The reply belongs to the connection's cache and must not be freed; the call waits if the
    // prefetched answer is still on its way.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(xcb, ShapeExtensionId());
    hasShape_ = shape != nullptr && shape->present != 0;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(xcb, ShmExtensionId());
    hasSharedMemory_ = shm != nullptr && shm->present != 0 && LocalDisplay();
    CheckConnection();
}

X11Platform::~X11Platform()
{
    if (hand_ != 0) {
        xcb_free_cursor(connection_.Xcb(), hand_);
    }
}

std::unique_ptr<PlatformWindow> X11Platform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<X11Window>(*this, events);
}

DisplayScale X11Platform::ScaleOf(std::string_view resources)
{
    return DeviceScale(std::getenv("QT_SCALE_FACTOR"), resources);
}

void X11Platform::ResourcesChanged()
{
    const xcb_window_t root = connection_.Screen().root;
    const DisplayScale scale = ScaleOf(
        connection_.WholeText(connection_.AskText(root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING),
                              root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING));
    // The property holds many resources besides the scale, so most edits to it need no work from
    // the windows. A new scale is stored before the loop, so that a window asking the platform
    // during SetScale gets the new one.
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    for (X11Window* window : std::vector<X11Window*>(windows_)) {
        window->SetScale(scale);
    }
}

ScreenGeometry X11Platform::Screen() const
{
    // In window pixels, for what places itself by them; the windows centre
    // themselves in screen pixels (X11Window::ShowCentred).
    const xcb_screen_t& screen = connection_.Screen();
    return {{0, 0, scale_.FromScreen(screen.width_in_pixels),
             scale_.FromScreen(screen.height_in_pixels)},
            {0, 0}};
}

Rgb X11Platform::Colour(SystemColour colour) const
{
    // The light and dark of the usual desktop palette (light grey buttons).
    return colour == SystemColour::Highlight3D ? MakeRgb(0xFF, 0xFF, 0xFF)
                                               : MakeRgb(0x9F, 0x9F, 0x9F);
}

PlatformWindow* X11Platform::ActiveWindow() const
{
    return focused_;
}

void X11Platform::RunBox(xcb_window_t owner, DisplayScale scale, const std::string& caption,
                         const std::string& text)
{
    // A count rather than a flag: if a handler opens a second box under the first, modal_ goes 1,
    // 2, 1, and input stays off until it is back at 0.
    ++modal_;
    RunErrorBox(connection_, owner, Utf8FromLatin1(caption), text, scale,
                [this](const xcb_generic_event_t& event) {
                    // Run's loop stands still while the box is up, so the event is handled here;
                    // the flush sends what the painting left in XCB's output buffer.
                    Dispatch(event);
                    PaintPending();
                    xcb_flush(connection_.Xcb());
                });
    --modal_;
    CheckConnection();
}

void X11Platform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                               const std::string& text)
{
    // A null owner gives a null window as well, and the box then takes the platform's scale
    // instead of a window's own.
    const auto* window = dynamic_cast<X11Window*>(owner);
    if (window != nullptr) {
        RunBox(window->Id(), window->Scale(), caption, text);
    } else {
        RunBox(XCB_WINDOW_NONE, scale_, caption, text);
    }
}

void X11Platform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    RunBox(XCB_WINDOW_NONE, scale_, caption, text);
}

int X11Platform::Run()
{
    // A Quit outside Run is kept in quitBefore_, which nothing clears: Run returns that code
    // without reading an event.
    if (quitBefore_) {
        return *quitBefore_;
    }
    running_ = true;
    exitCode_.reset();
    while (!exitCode_) {
        // Nothing waiting: paint what changed, then sleep until the server speaks.
        const EventPtr event = connection_.NextEvent([this] {
            PaintPending();
            children_.ReapFinished();
        });
        // No event may mean a broken connection, which ends the program here. Otherwise the loop
        // tests exitCode_ again, as a handler called while painting may have called Quit.
        if (!event) {
            CheckConnection();
            continue;
        }
        Dispatch(*event);
    }
    running_ = false;
    // The last handlers may have left requests in the output buffer, and no further turn of the
    // loop would send them.
    xcb_flush(connection_.Xcb());
    return *exitCode_;
}

void X11Platform::Quit(int exitCode)
{
    if (running_) {
        exitCode_ = exitCode;
    } else {
        quitBefore_ = exitCode;
    }
}

void X11Platform::OpenWebAddress(const std::string& address)
{
    children_.ReapFinished();
    children_.Start({"xdg-open", address});
}

CodeLocation X11Platform::Locate(const void* code) const
{
    return LocateCode(code);
}

xcb_cursor_t X11Platform::HandCursor()
{
    // One cursor serves all windows and is freed by the destructor. Ids are made on our side, so
    // nothing here waits for a reply. The font can be closed at once, because the server keeps the
    // cursor without it. The colours are black on a white mask.
    if (hand_ == 0) {
        constexpr std::uint16_t kHand2 = 60; // the glyph's mask follows it
        xcb_connection_t* const xcb = connection_.Xcb();
        const xcb_font_t font = xcb_generate_id(xcb);
        xcb_open_font(xcb, font, 6, "cursor");
        hand_ = xcb_generate_id(xcb);
        xcb_create_glyph_cursor(xcb, hand_, font, font, kHand2, kHand2 + 1, 0, 0, 0, 0xFFFF, 0xFFFF,
                                0xFFFF);
        xcb_close_font(xcb, font);
    }
    return hand_;
}

const PointerSettings& X11Platform::Pointer()
{
    if (pointer_) {
        return *pointer_;
    }
    xcb_connection_t* const xcb = connection_.Xcb();
    // The selection is named by screen, "_XSETTINGS_S0" for screen 0. If the atom does not exist,
    // no manager can own it.
    const xcb_atom_t selection =
        connection_.ExistingAtom("_XSETTINGS_S" + std::to_string(connection_.ScreenNumber()));
    std::vector<std::uint8_t> settings;
    if (selection != XCB_ATOM_NONE) {
        const XcbPtr<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(xcb, xcb_get_selection_owner(xcb, selection), nullptr));
        if (owner && owner->owner != XCB_WINDOW_NONE) {
            const xcb_atom_t type = Atom(AtomName::XSettingsSettings);
            // The owner may vanish between the two requests; settings then stays empty, just as
            // when no manager runs, and the defaults passed below stand in.
            if (auto property = connection_.Property(owner->owner, type, type, 8, 1 << 16)) {
                settings = std::move(*property);
            }
        }
    }
    pointer_ = PointerSettingsFrom(settings, PointerSettings{});
    return *pointer_;
}

void X11Platform::Add(X11Window& window)
{
    windows_.push_back(&window);
}

void X11Platform::Remove(X11Window& window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
    // ActiveWindow would otherwise hand out a pointer to a window that is being destroyed.
    if (focused_ == &window) {
        focused_ = nullptr;
    }
}

void X11Platform::SetFocus(X11Window* window, bool focused)
{
    if (focused) {
        // Only the window that holds the focus can give it up: if B has gained it and A's loss is
        // handled afterwards, focused_ stays B.
        focused_ = window;
    } else if (focused_ == window) {
        focused_ = nullptr;
    }
}

void X11Platform::Dispatch(const xcb_generic_event_t& event)
{
    if (event.response_type == 0) {
        // An error of a request nobody checked: nothing to undo, unless it says
        // that a window of ours is no longer there.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
        // Windows leave the list before they are destroyed, so a late error about one we closed
        // ourselves finds no window and is ignored.
        if ((error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE) &&
            WindowOf(error.resource_id) != nullptr) {
            WindowDestroyed();
        }
        return;
    }
    // The top bit marks an event sent by another client with SendEvent; masking it off lets both
    // kinds compare equal to the event's number.
    if ((event.response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.window == connection_.Screen().root &&
            change.atom == XCB_ATOM_RESOURCE_MANAGER) {
            ResourcesChanged();
        }
        return;
    }
    // Events still queued for a window that has since been removed find no match and are dropped.
    X11Window* window = WindowOf(EventWindow(event));
    if (window == nullptr) {
        return;
    }
    // Our own windows are let go of before they are destroyed: another program
    // destroyed this one (a session manager, a tiling script).
    if ((event.response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window->Id()) {
        WindowDestroyed();
    }
    // The event is passed on even under an error box, so that the window still repaints and keeps
    // its state; only the flag holds input back.
    window->Handle(event, modal_ == 0);
}

X11Window* X11Platform::WindowOf(xcb_window_t id) const
{
    for (X11Window* window : windows_) {
        if (window->Id() == id) {
            return window;
        }
    }
    return nullptr;
}

void X11Platform::WindowDestroyed()
{
    std::fprintf(stderr, "zimbalo: the window was destroyed by another program\n");
    std::exit(1);
}

void X11Platform::PaintPending()
{
    // A handler may close a window and so change the list: go by a copy.
    const std::vector<X11Window*> windows = windows_;
    for (X11Window* window : windows) {
        window->PaintPending();
    }
}

void X11Platform::CheckConnection() const
{
    if (connection_.IsBroken()) {
        std::fprintf(stderr, "zimbalo: the connection to the X server was lost\n");
        std::exit(1);
    }
}

} // namespace zimbalo
