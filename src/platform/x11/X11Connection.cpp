/*
 * Wraps one server connection and keeps the answers that are costly to fetch. The constructor
 * sends the atom requests, and the first Atom call collects their replies together. Events taken
 * through NextEvent or QueuedEvent pass through Note, which drops the stored keyboard map when the
 * mapping changes, so events read any other way would leave Keyboard with an old map. Long texts
 * are read in two steps: AskText sends the first request early, and WholeText takes its reply and
 * asks for the rest. A failed request shows up as an empty or "none" result, not as an exception.
 */
#include "platform/x11/X11Connection.h"

#include "platform/x11/PropertyPieces.h"
#include "platform/xcb/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace zimbalo {

namespace {

// Entry i is the name of enumerator i of AtomName, so both lists must change together and in the
// same order. A forgotten entry still compiles, but leaves a null pointer at the end for the
// constructor's strlen.
constexpr std::array<const char*, static_cast<std::size_t>(AtomName::Count)> kAtomNames = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_CHANGE_STATE",
    "WM_CLIENT_MACHINE",
    "UTF8_STRING",
    "_NET_WM_NAME",
    "_NET_WM_ICON",
    "_NET_WM_PID",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_MOVERESIZE",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK",
    "_MOTIF_WM_HINTS",
    "_XSETTINGS_SETTINGS",
};

// Null when `number` is negative or past the last screen.
const xcb_screen_t* NthScreen(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == number) {
            return screens.data;
        }
    }
    return nullptr;
}

KeyboardMap FetchKeyboard(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_keycode_t first = setup->min_keycode;
    // Both ends are included, hence the + 1: keycodes 8 to 255 make 248.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    // Both requests go out before either reply is awaited, so the two cost one round trip.
    const auto mappingCookie = xcb_get_keyboard_mapping(connection, first, count);
    const auto modifierCookie = xcb_get_modifier_mapping(connection);
    const XcbPtr<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, mappingCookie, nullptr));
    const XcbPtr<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection, modifierCookie, nullptr));
    if (!mapping) {
        // Keyboard() stores this empty map too, and does not ask again until a mapping change is
        // reported.
        return {};
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    std::vector<Keysym> row(keysyms,
                            keysyms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    // The span points into the modifiers reply, which is freed when this function returns, so
    // KeyboardMap must take what it needs while it is being built. Without that reply the span
    // stays empty and the count 0.
    std::span<const std::uint8_t> modifierKeycodes;
    int perModifier = 0;
    if (modifiers) {
        modifierKeycodes = {
            xcb_get_modifier_mapping_keycodes(modifiers.get()),
            static_cast<std::size_t>(xcb_get_modifier_mapping_keycodes_length(modifiers.get()))};
        perModifier = modifiers->keycodes_per_modifier;
    }
    return {first, mapping->keysyms_per_keycode, std::move(row), modifierKeycodes, perModifier};
}

} // namespace

X11Connection::X11Connection(xcb_connection_t* connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber)
{
    // Sent now, answered at the first use: the start waits for no round trip of its own.
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        // The 0 lets the server create a name it does not know yet; ExistingAtom passes 1 to
        // prevent that.
        atomCookies_[i] = xcb_intern_atom(
            connection_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    screen_ = NthScreen(connection_, screenNumber);
    if (screen_ == nullptr) {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        // The number must follow the screen actually used, as callers read both.
        screenNumber_ = 0;
    }
}

X11Connection::~X11Connection()
{
    CollectAtoms(); // no reply left waiting
    xcb_disconnect(connection_);
}

void X11Connection::CollectAtoms() const
{
    if (atomsCollected_) {
        return;
    }
    // A reply can be taken only once for each cookie, so this loop must not run a second time, not
    // even after failures.
    atomsCollected_ = true;
    for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
        const XcbPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, atomCookies_[i], nullptr));
        atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
}

xcb_atom_t X11Connection::Atom(AtomName name) const
{
    CollectAtoms();
    return atoms_[static_cast<std::size_t>(name)];
}

xcb_atom_t X11Connection::ExistingAtom(std::string_view name) const
{
    // Nothing is stored here: each call is a full round trip.
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void X11Connection::Note(const xcb_generic_event_t& event)
{
    // The top bit marks an event sent by another client; it is masked off so that the type
    // compares equal either way.
    if ((event.response_type & 0x7F) != XCB_MAPPING_NOTIFY) {
        return;
    }
    const auto request = reinterpret_cast<const xcb_mapping_notify_event_t&>(event).request;
    // A change of the pointer's buttons is reported by the same event and leaves the keyboard map
    // valid.
    if (request == XCB_MAPPING_KEYBOARD || request == XCB_MAPPING_MODIFIER) {
        keyboard_.reset(); // fetched again at the next key
    }
}

EventPtr X11Connection::NextEvent(const std::function<void()>& idle)
{
    EventPtr event(xcb_poll_for_event(connection_));
    if (!event) {
        if (idle) {
            idle();
        }
        // Requests made by `idle` may still sit in the output buffer; without the flush we could
        // sleep waiting for the effect of something the server never got.
        xcb_flush(connection_);
        event.reset(xcb_wait_for_event(connection_));
    }
    if (event) {
        // Noted before the caller sees it, so a key press that follows a mapping change is looked
        // up in the new map.
        Note(*event);
    }
    return event;
}

EventPtr X11Connection::QueuedEvent()
{
    EventPtr event(xcb_poll_for_queued_event(connection_));
    if (event) {
        Note(*event);
    }
    return event;
}

const KeyboardMap& X11Connection::Keyboard()
{
    if (!keyboard_) {
        // The returned reference lasts only until a mapping change is noted, so it should not be
        // held across NextEvent or QueuedEvent.
        keyboard_ = FetchKeyboard(connection_);
    }
    return *keyboard_;
}

std::optional<std::vector<std::uint8_t>>
X11Connection::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                        std::uint8_t format, std::uint32_t longLength) const
{
    // longLength counts 32-bit units: 4 asks for at most 16 bytes, and a longer value is cut
    // there.
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, longLength),
        nullptr));
    if (!reply || reply->format != format || reply->type == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes whatever the format: three 32-bit units give 12.
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

xcb_get_property_cookie_t X11Connection::AskText(xcb_window_t window, xcb_atom_t property,
                                                 xcb_atom_t type) const
{
    // WholeText builds its later requests from its own arguments, so it must be given the same
    // window, property and type as here.
    return xcb_get_property(connection_, 0, window, property, type, 0,
                            PropertyPieces::kPieceLength);
}

std::string X11Connection::WholeText(xcb_get_property_cookie_t first, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) const
{
    PropertyPieces pieces;
    xcb_get_property_cookie_t cookie = first;
    for (;;) {
        const XcbPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, cookie, nullptr));
        // Of another type the value is left out, and asking again would not help.
        if (!reply || reply->format != 8 || (type != XCB_ATOM_ANY && reply->type != type)) {
            // Pieces gathered so far are still returned; if the first reply already fails, the
            // text is empty.
            break;
        }
        pieces.Add(
            std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))),
            reply->bytes_after);
        // A value of 300 KiB arrives as 256 KiB with 45056 bytes after, so the next offset is
        // 262144 / 4 = 65536; the second reply has nothing after it and ends the loop.
        const std::optional<std::uint32_t> offset = pieces.NextOffset();
        if (!offset) {
            break;
        }
        cookie = xcb_get_property(connection_, 0, window, property, type, *offset,
                                  PropertyPieces::kPieceLength);
    }
    return pieces.Text();
}

bool X11Connection::WindowManagerRuns() const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return zimbalo::WindowManagerRuns(connection_, screen_->root,
                                      Atom(AtomName::NetSupportingWmCheck));
}

bool X11Connection::WindowManagerSupports(xcb_atom_t hint) const
{
    const ManagerAtoms atoms{Atom(AtomName::NetSupportingWmCheck), Atom(AtomName::NetSupported)};
    return zimbalo::WindowManagerSupports(connection_, screen_->root, atoms, hint);
}

void X11Connection::SendToWindowManager(xcb_window_t window, xcb_atom_t type,
                                        const std::array<std::uint32_t, 5>& data) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), std::begin(message.data.data32));
    // With these two masks the event reaches clients that watch or redirect the root's children,
    // the window manager among them. It is only queued here and leaves with the next flush.
    xcb_send_event(connection_, 0, screen_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

} // namespace zimbalo
