// The box is its own small X client on the caller's connection: it makes its
// window, paints it from a picture of ours, and runs a loop of its own until
// it is answered, handing on every event that belongs to someone else.
#include "platform/x11/ErrorBox.h"

#include "glyphs/GlyphText.h"
#include "platform/x11/ErrorBoxLayout.h"
#include "platform/x11/ErrorBoxPicture.h"
#include "platform/x11/EventWindow.h"

#include <unistd.h>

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

// XCB hands out replies and events as malloc'ed blocks that the receiver must release with free,
// so the default delete of unique_ptr would be wrong here.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// Owns a reply or an event. It is empty when the request failed or the connection was lost, so it
// is tested before use.
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Indexes both Atoms and the name table in InternAtoms: the two must keep the same order.
// AtomCount stays last, as it sizes the arrays.
enum AtomIndex : std::size_t {
    WmProtocols,
    WmDeleteWindow,
    WmClientMachine,
    NetWmWindowType,
    NetWmWindowTypeDialog,
    NetWmState,
    NetWmStateModal,
    NetWmName,
    NetWmPid,
    NetActiveWindow,
    MotifWmHints,
    Utf8String,
    AtomCount
};

using Atoms = std::array<xcb_atom_t, AtomCount>;

// Sends every request before reading the first reply, so the twelve names cost about one round
// trip to the server instead of twelve.
Atoms InternAtoms(xcb_connection_t* connection)
{
    static constexpr std::array<const char*, AtomCount> names = {"WM_PROTOCOLS",
                                                                 "WM_DELETE_WINDOW",
                                                                 "WM_CLIENT_MACHINE",
                                                                 "_NET_WM_WINDOW_TYPE",
                                                                 "_NET_WM_WINDOW_TYPE_DIALOG",
                                                                 "_NET_WM_STATE",
                                                                 "_NET_WM_STATE_MODAL",
                                                                 "_NET_WM_NAME",
                                                                 "_NET_WM_PID",
                                                                 "_NET_ACTIVE_WINDOW",
                                                                 "_MOTIF_WM_HINTS",
                                                                 "UTF8_STRING"};
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        // The 0 means "not only if it exists": the server creates a name it does not know yet, so
        // a valid request yields a usable atom.
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    Atoms atoms{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

// The keys that answer the box, looked up in the server's keyboard mapping.
class AnswerKeys {
public:
    enum class Role { None, Answer, Space };

    // Runs once when the box is made and again whenever the keyboard mapping changes. If the reply
    // fails, perKey_ stays 0 and Of answers None for every key.
    void Load(xcb_connection_t* connection)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        first_ = setup->min_keycode;
        // Both ends count: keycodes 8 to 255 make 248 keys.
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        const Reply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, first_, count), nullptr));
        keysyms_.clear();
        perKey_ = 0;
        if (reply) {
            const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
            keysyms_.assign(keysyms,
                            keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
            perKey_ = reply->keysyms_per_keycode;
        }
    }

    // The mapping is a flat table with perKey_ entries for each keycode, starting at first_. With
    // first_ 8 and perKey_ 7, key 36 has entries 196 to 202. Every entry of the key is looked at,
    // whatever modifiers are held, and the first known one decides.
    Role Of(xcb_keycode_t key) const
    {
        if (perKey_ == 0 || key < first_) {
            return Role::None;
        }
        const std::size_t start = static_cast<std::size_t>(key - first_) * perKey_;
        // The second bound keeps the scan inside the table if it ends before the key's last entry.
        for (std::size_t i = start; i < std::min(start + perKey_, keysyms_.size()); ++i) {
            switch (keysyms_[i]) {
            case kReturn:
            case kKeypadEnter:
            case kEscape:
                return Role::Answer;
            case kSpace:
                return Role::Space;
            default:
                break;
            }
        }
        return Role::None;
    }

private:
    static constexpr xcb_keysym_t kReturn = 0xFF0D;
    static constexpr xcb_keysym_t kKeypadEnter = 0xFF8D;
    static constexpr xcb_keysym_t kEscape = 0xFF1B;
    static constexpr xcb_keysym_t kSpace = 0x0020;

    xcb_keycode_t first_ = 0;
    std::size_t perKey_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};

// How the root visual stores a picture's pixel, 0xAARRGGBB.
struct PixelFormat {
    std::uint8_t depth = 24;
    bool canPut = false;      // 32 bits a pixel: the only layout drawn here
    bool swapRedBlue = false; // a visual whose blue is the high byte
    bool swapBytes = false;   // a server that wants the most significant byte first

    // The pixel value, as a window's background takes it.
    std::uint32_t Value(Rgb pixel) const
    {
        // Swaps the red and blue bytes and leaves the other two in place: 0x00112233 becomes
        // 0x00332211.
        const std::uint32_t value =
            swapRedBlue ? (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16
                        : pixel;
        // At depth 24 the mask is 0x00FFFFFF and drops the alpha byte. Depth 32 needs its own
        // case, since shifting a 32-bit value by 32 is undefined.
        return depth >= 32 ? value : value & ((1u << depth) - 1);
    }
    // The pixel as an image's 32 bits carry it.
    std::uint32_t operator()(Rgb pixel) const
    {
        const std::uint32_t value = Value(pixel);
        // Reverses the four bytes, 0x00112233 to 0x33221100. Only image data needs this: a
        // window's background travels as a number in the request, not as raw pixels, so Value
        // leaves the byte order alone.
        return swapBytes
                   ? value >> 24 | (value >> 8 & 0xFF00u) | (value << 8 & 0xFF0000u) | value << 24
                   : value;
    }
};

// Puts together what the server says about its root window: depth, image byte order, bits per
// pixel and colour masks. If no pixmap format matches the root depth, canPut stays false and Paint
// draws nothing.
PixelFormat FormatOf(xcb_connection_t* connection, const xcb_screen_t& screen)
{
    PixelFormat format;
    format.depth = screen.root_depth;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    format.swapBytes = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem != 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == screen.root_depth) {
            // Depth and bits per pixel differ: a depth of 24 may be stored in 24 or 32 bits, and
            // Paint builds only 32-bit pixels.
            format.canPut = formats.data->bits_per_pixel == 32;
        }
    }
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem != 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem != 0;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual) {
                // A red mask of 0xFF puts red in the lowest byte, where a Picture's pixel has its
                // blue.
                format.swapRedBlue = visuals.data->red_mask == 0xFFu;
            }
        }
    }
    return format;
}

// The rectangle, in root coordinates, that the box is centred over.
Rect CentreArea(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t owner)
{
    const Rect whole{0, 0, screen.width_in_pixels, screen.height_in_pixels};
    if (owner == XCB_WINDOW_NONE) {
        return whole;
    }
    // Both requests go out before either reply is awaited, which saves a round trip. The
    // translation is needed because the position in the geometry reply is relative to the parent,
    // which may be a window manager's frame and not the root.
    const auto geometryCookie = xcb_get_geometry(connection, owner);
    const auto placeCookie = xcb_translate_coordinates(connection, owner, screen.root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr));
    // An owner that has gone in the meantime gives an error instead of a reply; the box is then
    // centred on the whole screen.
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

ErrorBoxLayout LayOut(std::string_view caption, std::string_view text, const xcb_screen_t& screen)
{
    const GlyphFace& face = MessageFace();
    ErrorBoxMetrics metrics;
    metrics.lineHeight = face.Ascent() + face.Descent() + 2;
    // Room beside the caption in the title bar for the frame's icon and buttons.
    constexpr int titleBarExtras = 96;
    const TextWidth width = [&face](std::string_view run) { return RunWidth(face, run); };
    return LayOutErrorBox(text, width, RunWidth(face, caption) + titleBarExtras,
                          {screen.width_in_pixels, screen.height_in_pixels}, metrics);
}

// The constructor makes and maps the window, Run handles events until answered_ is set, and Close
// takes the window down. There is no destructor doing this, so Close has to be called while the
// connection still works. The screen is kept by reference and must outlive the box.
class ErrorBox {
public:
    // Create reads atoms_, format_ and layout_, so it runs in the body, after the members are set.
    // The keys are loaded before the window exists, so its first key press finds them ready.
    ErrorBox(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t owner,
             std::string_view caption, std::string_view text)
        : connection_(connection),
          screen_(screen),
          owner_(owner),
          atoms_(InternAtoms(connection)),
          format_(FormatOf(connection, screen)),
          layout_(LayOut(caption, text, screen))
    {
        keys_.Load(connection);
        Create(caption);
    }

    // Until answered; false when the connection was lost on the way.
    bool Run(const std::function<void(const xcb_generic_event_t&)>& otherEvent)
    {
        while (!answered_) {
            // The event is freed at the end of each turn, so otherEvent gets a reference that
            // holds only during its call.
            const Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection_));
            if (!event) {
                return false;
            }
            if (EventWindow(*event) == window_) {
                Handle(*event);
                continue;
            }
            // A mapping change is meant for every client and belongs to no window, so the box
            // reloads its keys and the caller is told as well. The mask 0x7F removes the bit that
            // marks events sent by another client.
            if ((event->response_type & 0x7F) == XCB_MAPPING_NOTIFY &&
                reinterpret_cast<const xcb_mapping_notify_event_t&>(*event).request ==
                    XCB_MAPPING_KEYBOARD) {
                keys_.Load(connection_);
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
        // With the mask cleared first, destroying the window sends no further events about it.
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
        // The server works through requests in order, so once this answer is here, everything it
        // sent about the box before is already in the local queue. The loop below can then read
        // that queue alone, without waiting on the connection.
        const Reply<xcb_get_input_focus_reply_t> roundTrip(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_queued_event(connection_)}) {
            if (EventWindow(*event) != window_) {
                otherEvent(*event);
            }
        }
    }

private:
    // The order matters: the properties are set before the window is mapped, because a window
    // manager reads them when it handles the map request. The flush sends the buffered requests
    // before Run starts to wait.
    void Create(std::string_view caption)
    {
        const Rect over = CentreArea(connection_, screen_, owner_);
        const Size size = layout_.box;
        const int left = CentredIn(over.left, over.width, size.width, screen_.width_in_pixels);
        const int top = CentredIn(over.top, over.height, size.height, screen_.height_in_pixels);

        window_ = xcb_generate_id(connection_);
        // The values must follow the order of the bits in the mask given below: the background
        // pixel comes before the event mask.
        const std::array<std::uint32_t, 2> values = {
            format_.Value(kDialogGrey),
            XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                XCB_EVENT_MASK_BUTTON_1_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                XCB_EVENT_MASK_FOCUS_CHANGE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen_.root,
                          static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                          static_cast<std::uint16_t>(size.width),
                          static_cast<std::uint16_t>(size.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen_.root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values.data());
        gc_ = xcb_generate_id(connection_);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

        Describe(caption, left, top);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }

    // `count` is in units of `format` bits, not in bytes: one atom is format 32 and count 1, a
    // text is format 8 and its length.
    void SetProperty(xcb_atom_t property, xcb_atom_t type, std::uint8_t format, std::uint32_t count,
                     const void* data)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property, type, format,
                            count, data);
    }

    void SetText(xcb_atom_t property, xcb_atom_t type, std::string_view text)
    {
        SetProperty(property, type, 8, static_cast<std::uint32_t>(text.size()), text.data());
    }

    // What the window manager reads: name, class, kind, owner, fixed size, place.
    void Describe(std::string_view caption, int left, int top)
    {
        const bool ascii = std::all_of(caption.begin(), caption.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // The STRING type is Latin-1, so a caption with bytes of 0x80 and above is marked as UTF-8
        // instead; otherwise each byte would be read as a character of its own.
        SetText(XCB_ATOM_WM_NAME, ascii ? xcb_atom_t{XCB_ATOM_STRING} : atoms_[Utf8String],
                caption);
        SetText(atoms_[NetWmName], atoms_[Utf8String], caption);
        static constexpr char kClass[] = "zimbalo\0zimbalo";
        // WM_CLASS holds two strings, instance and class, each ended by a null. sizeof counts all
        // 16 bytes, where a string length would stop at the first null, after 7.
        SetProperty(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);

        // Announces that the box understands a close request. The window manager then sends the
        // message that Handle takes as an answer, instead of cutting off the whole connection,
        // which the caller shares.
        const xcb_atom_t deleteWindow = atoms_[WmDeleteWindow];
        SetProperty(atoms_[WmProtocols], XCB_ATOM_ATOM, 32, 1, &deleteWindow);
        const xcb_atom_t dialog = atoms_[NetWmWindowTypeDialog];
        SetProperty(atoms_[NetWmWindowType], XCB_ATOM_ATOM, 32, 1, &dialog);
        // Without an owner the box is modal for the whole program, its window group.
        const xcb_atom_t modal = atoms_[NetWmStateModal];
        SetProperty(atoms_[NetWmState], XCB_ATOM_ATOM, 32, 1, &modal);
        if (owner_ != XCB_WINDOW_NONE) {
            SetProperty(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner_);
        }

        // WM_NORMAL_HINTS: the place is the program's, the size cannot change, and
        // the place is the client's own (static gravity), not its frame's.
        enum : std::uint32_t {
            UserPosition = 1,
            ProgramPosition = 4,
            MinSize = 16,
            MaxSize = 32,
            Gravity = 512
        };
        // The property's words in order: 0 flags, 1 to 4 position and size, 5 and 6 the minimum
        // size, 7 and 8 the maximum, 17 the gravity. Equal minimum and maximum are what fix the
        // size. A word counts only if its flag is set; the flags here add up to 565.
        std::array<std::uint32_t, 18> sizeHints{};
        sizeHints[0] = UserPosition | ProgramPosition | MinSize | MaxSize | Gravity;
        sizeHints[1] = static_cast<std::uint32_t>(left);
        sizeHints[2] = static_cast<std::uint32_t>(top);
        sizeHints[3] = sizeHints[5] = sizeHints[7] = static_cast<std::uint32_t>(layout_.box.width);
        sizeHints[4] = sizeHints[6] = sizeHints[8] = static_cast<std::uint32_t>(layout_.box.height);
        sizeHints[17] = XCB_GRAVITY_STATIC;
        SetProperty(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, sizeHints.size(),
                    sizeHints.data());
        // _MOTIF_WM_HINTS: it asks to be moved and closed only, as a message box
        // is; window managers that follow this drop resizing and maximising.
        enum : std::uint32_t { Functions = 1, Move = 4, CloseFunction = 32 };
        // The first word says which of the others are valid, here just the functions; the second
        // holds 4 + 32 = 36.
        const std::array<std::uint32_t, 5> motifHints = {Functions, Move | CloseFunction, 0, 0, 0};
        SetProperty(atoms_[MotifWmHints], atoms_[MotifWmHints], 32, motifHints.size(),
                    motifHints.data());
        // WM_HINTS: the box takes the keyboard.
        std::array<std::uint32_t, 9> hints{};
        hints[0] = 1; // the input field is set
        hints[1] = 1;
        SetProperty(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());

        // A process id means something only on its own machine, so the host name is set along with
        // it.
        const auto pid = static_cast<std::uint32_t>(getpid());
        SetProperty(atoms_[NetWmPid], XCB_ATOM_CARDINAL, 32, 1, &pid);
        std::array<char, 256> host{};
        // The last byte is left out and stays zero, so the name is terminated even when it was cut
        // short.
        if (gethostname(host.data(), host.size() - 1) == 0) {
            SetText(atoms_[WmClientMachine], XCB_ATOM_STRING, host.data());
        }
    }

    // Asks the window manager, as an application does (source 1), to activate `window`.
    void Activate(xcb_window_t window, xcb_window_t active)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atoms_[NetActiveWindow];
        message.data.data32[0] = 1;
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = active;
        // The message goes to the root window with the substructure masks, since that is where a
        // window manager listens; `window` inside it names the target.
        xcb_send_event(connection_, 0, screen_.root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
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
            // Exposures come in runs whose count falls to 0. As Paint draws the whole box, only
            // the last one matters: counts 2, 1, 0 paint once.
            if (reinterpret_cast<const xcb_expose_event_t&>(event).count == 0) {
                TakeFocus();
                Paint();
            }
            break;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
            // Events with this detail only report that the pointer is in the window while the
            // focus follows it; the box itself has not gained or lost the focus.
            if (focus.detail != XCB_NOTIFY_DETAIL_POINTER) {
                Show({look_.pressed, (event.response_type & 0x7F) == XCB_FOCUS_IN});
            }
            break;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            // Press and release share one layout, so one cast serves both and Key tells them apart
            // by response_type. The same holds for button and motion events below.
            Key(reinterpret_cast<const xcb_key_press_event_t&>(event));
            break;
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            Pointer(reinterpret_cast<const xcb_button_press_event_t&>(event));
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == atoms_[WmProtocols] &&
                message.data.data32[0] == atoms_[WmDeleteWindow]) {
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
        switch (keys_.Of(event.detail)) {
        case AnswerKeys::Role::Answer:
            // Only a press counts: the release of a Return that was pressed before the box
            // appeared must not answer it.
            answered_ = answered_ || down;
            break;
        case AnswerKeys::Role::Space:
            if (down) {
                spaceDown_ = true;
                Show({true, look_.focused});
            } else if (spaceDown_) {
                answered_ = true;
            }
            break;
        case AnswerKeys::Role::None:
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

    // The picture in strips that each fit in one request.
    void Paint()
    {
        // Without a 32-bit layout the window keeps its plain background. An answered box is about
        // to go, so drawing it would be wasted.
        if (!format_.canPut || answered_) {
            return;
        }
        const Picture picture = PaintErrorBox(layout_, MessageFace(), look_);
        const int width = picture.Width();
        constexpr std::size_t requestHeader = 24;
        // The server gives its request limit in units of 4 bytes. A limit of 65535 units is 262140
        // bytes; less the 24 of the header, a box 400 pixels wide gets 262116 / 1600 = 163 rows in
        // a strip.
        const std::size_t maxBytes =
            static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
        const int rowsPerStrip =
            std::max(1, static_cast<int>((maxBytes - requestHeader) /
                                         (static_cast<std::size_t>(width) * 4)));
        std::vector<std::uint32_t> strip;
        for (int top = 0; top < picture.Height(); top += rowsPerStrip) {
            const int rows = std::min(rowsPerStrip, picture.Height() - top);
            strip.clear();
            for (int y = top; y < top + rows; ++y) {
                // format_ serves as the conversion function, turning each pixel into the server's
                // layout on its way into the strip.
                std::transform(picture.Row(y), picture.Row(y) + width, std::back_inserter(strip),
                               format_);
            }
            // The strip holds only its own rows, so `top` places it in the window; the last strip
            // may be shorter than the others.
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), 0,
                          static_cast<std::int16_t>(top), 0, format_.depth,
                          static_cast<std::uint32_t>(strip.size() * 4),
                          reinterpret_cast<const std::uint8_t*>(strip.data()));
        }
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    const xcb_screen_t& screen_;
    xcb_window_t owner_;
    Atoms atoms_;
    PixelFormat format_;
    ErrorBoxLayout layout_;
    AnswerKeys keys_;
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

// Blocks until the box is answered, calling otherEvent from inside for events that are not the
// box's. On a connection already in error no box is made, and if it breaks while the box is open
// Close is skipped, since its requests could no longer reach the server.
void RunErrorBox(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t owner,
                 std::string_view caption, std::string_view text,
                 const std::function<void(const xcb_generic_event_t&)>& otherEvent)
{
    if (xcb_connection_has_error(connection) != 0) {
        return;
    }
    ErrorBox box(connection, screen, owner, caption, text);
    if (box.Run(otherEvent)) {
        box.Close(otherEvent);
    }
}

} // namespace zimbalo
