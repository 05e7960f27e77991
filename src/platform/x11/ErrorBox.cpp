// The box is its own small X client on the caller's connection: it makes its
// window, paints it from a picture of ours, and runs a loop of its own until
// it is answered, handing on every event that belongs to someone else.
#include "platform/x11/ErrorBox.h"

#include "glyphs/GlyphText.h"
#include "platform/native/ErrorBoxLayout.h"
#include "platform/native/ErrorBoxPicture.h"
#include "platform/x11/BackBuffer.h"
#include "platform/x11/EventWindow.h"
#include "platform/x11/WindowProperties.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zimbalo {

namespace {

// What a key does to the box: Return, Enter and Escape answer it, Space presses its button.
enum class KeyRole { None, Answer, Space };

KeyRole RoleOf(std::span<const Keysym> row)
{
    constexpr Keysym kReturn = 0xFF0D;
    constexpr Keysym kKeypadEnter = 0xFF8D;
    constexpr Keysym kEscape = 0xFF1B;
    constexpr Keysym kSpace = 0x0020;
    for (const Keysym keysym : row) {
        switch (keysym) {
        case kReturn:
        case kKeypadEnter:
        case kEscape:
            return KeyRole::Answer;
        case kSpace:
            return KeyRole::Space;
        default:
            break;
        }
    }
    return KeyRole::None;
}

// The rectangle, in root coordinates, that the box is centred over.
Rect CentreArea(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t owner)
{
    const Rect whole{0, 0, screen.width_in_pixels, screen.height_in_pixels};
    if (owner == XCB_WINDOW_NONE) {
        return whole;
    }
    const auto geometryCookie = xcb_get_geometry(connection, owner);
    const auto placeCookie = xcb_translate_coordinates(connection, owner, screen.root, 0, 0);
    const XcbPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const XcbPtr<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr));
    if (!geometry || !place) {
        return whole;
    }
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// Centres `size` over the span, then pulls it back inside 0 to `limit`. Start 100, length 800,
// size 400 and limit 1920 give 300; start 1800 and length 200 give 1700, held at 1520. A box
// larger than the limit starts at 0: the inner max keeps the upper bound from falling below the
// lower, which std::clamp does not allow.
int CentredIn(int start, int length, int size, int limit)
{
    return std::clamp(start + (length - size) / 2, 0, std::max(0, limit - size));
}

ErrorBoxLayout LayOut(std::string_view caption, std::string_view text, const xcb_screen_t& screen,
                      DisplayScale scale)
{
    const GlyphFace& face = MessageFace(scale);
    const ErrorBoxMetrics metrics = ErrorBoxMetrics::At(scale, face.Ascent() + face.Descent());
    // Room beside the caption in the title bar for the frame's icon and buttons.
    const int titleBarExtras = scale.ToScreen(96);
    const TextWidth width = [&face](std::string_view run) { return RunWidth(face, run); };
    return LayOutErrorBox(text, width, RunWidth(face, caption) + titleBarExtras,
                          {screen.width_in_pixels, screen.height_in_pixels}, metrics);
}

class ErrorBox {
public:
    ErrorBox(X11Connection& connection, xcb_window_t owner, std::string_view caption,
             std::string_view text, DisplayScale scale)
        : x11_(connection),
          connection_(connection.Xcb()),
          screen_(connection.Screen()),
          owner_(owner),
          visual_(*connection.Visual()),
          scale_(scale),
          layout_(LayOut(caption, text, screen_, scale))
    {
        Create(caption);
    }

    // Until answered; false when the connection was lost on the way.
    bool Run(const std::function<void(const xcb_generic_event_t&)>& otherEvent)
    {
        while (!answered_) {
            const EventPtr event = x11_.NextEvent();
            if (!event) {
                return false;
            }
            if (EventWindow(*event) == window_) {
                Handle(*event);
                continue;
            }
            otherEvent(*event);
        }
        return true;
    }

    // Gone, with the keyboard back at the owner. Whatever the server sent about
    // the box before it went is taken out of the queue here; the rest is handed on.
    void Close(const std::function<void(const xcb_generic_event_t&)>& otherEvent)
    {
        const std::uint32_t noEvents = 0;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &noEvents);
        xcb_destroy_window(connection_, window_);
        xcb_free_gc(connection_, gc_);
        if (owner_ != XCB_WINDOW_NONE) {
            // The owner may have gone or be minimised meanwhile: then it cannot
            // take the focus, and that is no error of ours.
            xcb_discard_reply(connection_,
                              xcb_set_input_focus_checked(connection_, XCB_INPUT_FOCUS_PARENT,
                                                          owner_, XCB_CURRENT_TIME)
                                  .sequence);
            Activate(owner_, XCB_WINDOW_NONE);
        }
        const XcbPtr<xcb_get_input_focus_reply_t> roundTrip(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (const EventPtr event = x11_.QueuedEvent()) {
            if (EventWindow(*event) != window_) {
                otherEvent(*event);
            }
        }
    }

private:
    void Create(std::string_view caption)
    {
        const Rect over = CentreArea(connection_, screen_, owner_);
        const Size size = layout_.box;
        const int left = CentredIn(over.left, over.width, size.width, screen_.width_in_pixels);
        const int top = CentredIn(over.top, over.height, size.height, screen_.height_in_pixels);

        window_ = xcb_generate_id(connection_);
        // The main window's visual; the border pixel is needed when it is not the root's.
        const std::array<std::uint32_t, 4> values = {
            visual_.format.Value(kDialogGrey), 0,
            XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                XCB_EVENT_MASK_BUTTON_1_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                XCB_EVENT_MASK_FOCUS_CHANGE,
            visual_.colormap};
        xcb_create_window(
            connection_, visual_.depth, window_, screen_.root, static_cast<std::int16_t>(left),
            static_cast<std::int16_t>(top), static_cast<std::uint16_t>(size.width),
            static_cast<std::uint16_t>(size.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_.id,
            XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
            values.data());
        gc_ = xcb_generate_id(connection_);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

        Describe(caption, left, top);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }

    // What the window manager reads: name, class, kind, owner, fixed size, place;
    // a message box can be moved and closed, nothing more (Motif hints: window
    // managers that follow them drop resizing and maximising).
    void Describe(std::string_view caption, int left, int top)
    {
        WindowProperties properties(x11_, window_);
        properties.Identify(AtomName::NetWmWindowTypeDialog);
        properties.SetTitle(caption);
        // Without an owner the box is modal for the whole program, its window group.
        properties.SetState(AtomName::NetWmStateModal);
        if (owner_ != XCB_WINDOW_NONE) {
            properties.SetTransientFor(owner_);
        }
        properties.SetFixedSize(layout_.box, Point{left, top}, true);
        enum : std::uint32_t { Functions = 1, Move = 4, CloseFunction = 32 };
        properties.SetMotifHints(Functions, Move | CloseFunction, 0);
    }

    // Asks the window manager, as an application does (source 1), to activate `window`.
    void Activate(xcb_window_t window, xcb_window_t active)
    {
        x11_.SendToWindowManager(window, x11_.Atom(AtomName::NetActiveWindow),
                                 {1, XCB_CURRENT_TIME, active, 0, 0});
    }

    // The box can take the focus only once it is viewable: on its map, and again
    // on its first exposure in case the window manager mapped its frame later.
    void TakeFocus()
    {
        // look_.focused follows the focus events, so this skips the request once the server has
        // confirmed the focus.
        if (look_.focused) {
            return;
        }
        // Asking for focus before the window is viewable is an error. The checked form with a
        // discarded reply drops it, where an unchecked request would put it in the event queue and
        // so hand it to otherEvent.
        xcb_discard_reply(connection_,
                          xcb_set_input_focus_checked(connection_, XCB_INPUT_FOCUS_PARENT, window_,
                                                      XCB_CURRENT_TIME)
                              .sequence);
        xcb_flush(connection_);
    }

    void Handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7F) {
        case XCB_MAP_NOTIFY:
            Activate(window_, owner_);
            TakeFocus();
            break;
        case XCB_EXPOSE:
            if (reinterpret_cast<const xcb_expose_event_t&>(event).count == 0) {
                TakeFocus();
                Paint();
            }
            break;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
            if (focus.detail != XCB_NOTIFY_DETAIL_POINTER) {
                Show({look_.pressed, (event.response_type & 0x7F) == XCB_FOCUS_IN});
            }
            break;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            Key(reinterpret_cast<const xcb_key_press_event_t&>(event));
            break;
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            Pointer(reinterpret_cast<const xcb_button_press_event_t&>(event));
            break;
        case XCB_DESTROY_NOTIFY:
            answered_ = true; // another program took the box away: as good as closed
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == x11_.Atom(AtomName::WmProtocols) &&
                message.data.data32[0] == x11_.Atom(AtomName::WmDeleteWindow)) {
                answered_ = true;
            }
            break;
        }
        default:
            break;
        }
    }

    // Return, Enter and Escape answer at once; Space, like a click, presses the
    // button and answers as it comes up.
    void Key(const xcb_key_press_event_t& event)
    {
        const bool down = (event.response_type & 0x7F) == XCB_KEY_PRESS;
        switch (RoleOf(x11_.Keyboard().Row(event.detail))) {
        case KeyRole::Answer:
            answered_ = answered_ || down;
            break;
        case KeyRole::Space:
            if (down) {
                spaceDown_ = true;
                Show({true, look_.focused});
            } else if (spaceDown_) {
                answered_ = true;
            }
            break;
        case KeyRole::None:
            break;
        }
    }

    // A click: pressed on the button, released on it. Between the two the button
    // looks pressed while the pointer is over it.
    void Pointer(const xcb_button_press_event_t& event)
    {
        // While a button is held the server keeps sending the pointer's events even from outside
        // the window, so the coordinates may be negative or beyond its size.
        const bool over = layout_.button.Contains({event.event_x, event.event_y});
        switch (event.response_type & 0x7F) {
        case XCB_BUTTON_PRESS:
            if (event.detail == XCB_BUTTON_INDEX_1 && over) {
                tracking_ = true;
                Show({true, look_.focused});
            }
            break;
        case XCB_MOTION_NOTIFY:
            // Moves matter only after a press that began on the button; sliding off and back on
            // raises and presses it again.
            if (tracking_) {
                Show({over, look_.focused});
            }
            break;
        case XCB_BUTTON_RELEASE:
            if (event.detail == XCB_BUTTON_INDEX_1 && tracking_) {
                tracking_ = false;
                // Letting go away from the button cancels the click and the box stays open. Over
                // the button it answers, and Paint then returns without drawing.
                answered_ = over;
                Show({false, look_.focused});
            }
            break;
        default:
            break;
        }
    }

    // Changes of look_ go through here, and only a real difference repaints; otherwise each
    // pointer move during a click would send the whole picture again.
    void Show(ErrorBoxButtonLook look)
    {
        if (look.pressed != look_.pressed || look.focused != look_.focused) {
            look_ = look;
            Paint();
        }
    }

    void Paint()
    {
        if (answered_) {
            return;
        }
        const Picture picture = PaintErrorBox(layout_, MessageFace(scale_), look_);
        PutPictureStrips(connection_, window_, gc_, picture, picture.Bounds(), visual_.format,
                         visual_.depth, strip_);
        xcb_flush(connection_);
    }

    X11Connection& x11_;
    xcb_connection_t* connection_;
    const xcb_screen_t& screen_;
    xcb_window_t owner_;
    const WindowVisual& visual_;
    DisplayScale scale_;
    ErrorBoxLayout layout_;
    std::vector<std::uint8_t> strip_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_gcontext_t gc_ = 0;
    // The look as last asked for; Paint draws the button from it.
    ErrorBoxButtonLook look_;
    // A left press began on the button and has not been released yet.
    bool tracking_ = false;
    // Space went down while the box had the keyboard; only then does its release answer.
    bool spaceDown_ = false;
    // Ends the loop in Run; set by a key, a click or the window manager's close request.
    bool answered_ = false;
};

} // namespace

void RunErrorBox(X11Connection& connection, xcb_window_t owner, std::string_view caption,
                 std::string_view text, DisplayScale scale,
                 const std::function<void(const xcb_generic_event_t&)>& otherEvent)
{
    if (connection.IsBroken() || connection.Visual() == nullptr) {
        return;
    }
    ErrorBox box(connection, owner, caption, text, scale);
    if (box.Run(otherEvent)) {
        box.Close(otherEvent);
    }
}

} // namespace zimbalo
