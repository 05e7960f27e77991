// The seat's listeners: the pointer and the keyboard as they come and go, and
// their events queued for the back end (WaylandConnection.h).
#include "platform/wayland/WaylandConnection.h"

namespace zimbalo {

namespace {

// `data` is the connection given to each add_listener call below, so it must outlive the seat and
// its devices.
WaylandConnection& Of(void* data)
{
    return *static_cast<WaylandConnection*>(data);
}

void PointerEnter(void* data, wl_pointer* /*pointer*/, std::uint32_t serial, wl_surface* surface,
                  wl_fixed_t x, wl_fixed_t y)
{
    WaylandConnection& connection = Of(data);
    // Motion and button events name no surface, so the focus kept here supplies it until the
    // pointer leaves.
    connection.SetPointerFocus(surface);
    WaylandInput input;
    input.kind = InputKind::Enter;
    input.surface = surface;
    input.serial = serial;
    // Wayland's fixed-point numbers have 8 fraction bits: 2688 becomes 10.5.
    input.x = wl_fixed_to_double(x);
    input.y = wl_fixed_to_double(y);
    connection.SetPointerAt(input.x, input.y);
    connection.Queue(input);
}

// A leave naming another surface than the focused one keeps the focus. The input is queued either
// way, with a null surface if that is what came.
void PointerLeave(void* data, wl_pointer* /*pointer*/, std::uint32_t serial, wl_surface* surface)
{
    WaylandConnection& connection = Of(data);
    // Null: the surface is gone already.
    if (connection.PointerFocus() == surface || surface == nullptr) {
        connection.SetPointerFocus(nullptr);
    }
    WaylandInput input;
    input.kind = InputKind::Leave;
    input.surface = surface;
    input.serial = serial;
    connection.Queue(input);
}

void PointerMotion(void* data, wl_pointer* /*pointer*/, std::uint32_t time, wl_fixed_t x,
                   wl_fixed_t y)
{
    WaylandConnection& connection = Of(data);
    // With no focus there is no surface to name, so the motion is dropped and the stored position
    // stays as it was.
    if (connection.PointerFocus() == nullptr) {
        return;
    }
    WaylandInput input;
    input.kind = InputKind::Motion;
    input.surface = connection.PointerFocus();
    input.time = time;
    input.x = wl_fixed_to_double(x);
    input.y = wl_fixed_to_double(y);
    // Kept for PointerButton, whose event carries no position.
    connection.SetPointerAt(input.x, input.y);
    connection.Queue(input);
}

void PointerButton(void* data, wl_pointer* /*pointer*/, std::uint32_t serial, std::uint32_t time,
                   std::uint32_t button, std::uint32_t state)
{
    WaylandConnection& connection = Of(data);
    // Recorded before the focus is checked, so that LastSerial is current even when the press
    // itself is dropped. Enter and leave do not touch it.
    connection.SetLastSerial(serial);
    if (connection.PointerFocus() == nullptr) {
        return;
    }
    WaylandInput input;
    input.kind = InputKind::Button;
    input.surface = connection.PointerFocus();
    input.serial = serial;
    input.time = time;
    input.button = button;
    // The place of the last enter or motion, which events sent before this one have already
    // stored.
    input.x = connection.PointerX();
    input.y = connection.PointerY();
    input.pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    connection.Queue(input);
}

// The empty handlers from here on are needed: libwayland aborts the program when an event arrives
// whose listener entry is null.
void PointerAxis(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                 std::uint32_t /*axis*/, wl_fixed_t /*value*/)
{
}

void PointerFrame(void* /*data*/, wl_pointer* /*pointer*/) {}

void PointerAxisSource(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {}

void PointerAxisStop(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                     std::uint32_t /*axis*/)
{
}

void PointerAxisDiscrete(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                         std::int32_t /*discrete*/)
{
}

void PointerAxisValue120(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                         std::int32_t /*value120*/)
{
}

// The entries must stand in the order of libwayland's struct. They reach up to axis_value120, an
// event of version 8; a seat bound at a higher version could send pointer events that have no
// handler here.
const wl_pointer_listener kPointerListener = {.enter = PointerEnter,
                                              .leave = PointerLeave,
                                              .motion = PointerMotion,
                                              .button = PointerButton,
                                              .axis = PointerAxis,
                                              .frame = PointerFrame,
                                              .axis_source = PointerAxisSource,
                                              .axis_stop = PointerAxisStop,
                                              .axis_discrete = PointerAxisDiscrete,
                                              .axis_value120 = PointerAxisValue120};

// The descriptor is ours to close in either case. Size 0 makes SetKeymap close it without mapping
// anything, and an earlier keymap stays in use.
void KeyboardKeymap(void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, std::int32_t fd,
                    std::uint32_t size)
{
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        Of(data).Keys().SetKeymap(fd, 0); // closes it
        return;
    }
    Of(data).Keys().SetKeymap(fd, size);
}

// Only the focus changes; nothing is queued, as InputKind::Enter means the pointer. Keys already
// held down are not reported as presses.
void KeyboardEnter(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                   wl_surface* surface, wl_array* /*keys*/)
{
    Of(data).SetKeyboardFocus(surface);
}

// Keys that come after this are dropped by KeyboardKey until another surface gets the focus.
void KeyboardLeave(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                   wl_surface* surface)
{
    if (Of(data).KeyboardFocus() == surface || surface == nullptr) {
        Of(data).SetKeyboardFocus(nullptr); // null: the surface is gone already
    }
}

void KeyboardKey(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial, std::uint32_t time,
                 std::uint32_t key, std::uint32_t state)
{
    WaylandConnection& connection = Of(data);
    connection.SetLastSerial(serial);
    // Leaving here also avoids compiling the keymap for a key that goes nowhere.
    if (connection.KeyboardFocus() == nullptr) {
        return;
    }
    WaylandInput input;
    input.kind = InputKind::Key;
    input.surface = connection.KeyboardFocus();
    input.serial = serial;
    input.time = time;
    input.pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    // Looked up now rather than when the input is taken, since modifiers or keymap may have
    // changed by then. The first lookup may compile the keymap. Releases carry keysym and typed
    // character too, so a reader must check `pressed`.
    input.keysym = connection.Keys().Keysym(key);
    input.typed = connection.Keys().Typed(key);
    connection.Queue(input);
}

// Has to reach the keyboard even while no keymap is compiled: the masks are remembered there and
// applied later.
void KeyboardModifiers(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                       std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                       std::uint32_t group)
{
    Of(data).Keys().SetModifiers(depressed, latched, locked, group);
}

// Wayland gives the rate and leaves repeating to the client. It is ignored, so a held key is not
// repeated here.
void KeyboardRepeat(void* /*data*/, wl_keyboard* /*keyboard*/, std::int32_t /*rate*/,
                    std::int32_t /*delay*/)
{
}

const wl_keyboard_listener kKeyboardListener = {.keymap = KeyboardKeymap,
                                                .enter = KeyboardEnter,
                                                .leave = KeyboardLeave,
                                                .key = KeyboardKey,
                                                .modifiers = KeyboardModifiers,
                                                .repeat_info = KeyboardRepeat};

// Each event gives the whole set, not a change, so it is compared with the devices held. With the
// pointer as bit 1 and the keyboard as bit 2, 3 fetches both; a following 2 releases the pointer
// and leaves the keyboard alone.
void SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    WaylandConnection& connection = Of(data);
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && connection.Pointer() == nullptr) {
        wl_pointer* device = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(device, &kPointerListener, &connection);
        connection.SetPointer(device);
    } else if (!pointer && connection.Pointer() != nullptr) {
        // Release destroys the proxy, so the stored pointer must be cleared with it. The focus
        // goes too, because a released device sends no leave.
        wl_pointer_release(connection.Pointer());
        connection.SetPointer(nullptr);
        connection.SetPointerFocus(nullptr);
    }
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && connection.KeyboardDevice() == nullptr) {
        wl_keyboard* device = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(device, &kKeyboardListener, &connection);
        connection.SetKeyboardDevice(device);
    } else if (!keyboard && connection.KeyboardDevice() != nullptr) {
        wl_keyboard_release(connection.KeyboardDevice());
        connection.SetKeyboardDevice(nullptr);
        // As with the pointer, no leave will come to clear the focus.
        connection.SetKeyboardFocus(nullptr);
    }
}

void SeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}

const wl_seat_listener kSeatListener = {.capabilities = SeatCapabilities, .name = SeatName};

} // namespace

// Call it once for a seat, after binding it and before the next dispatch: events dispatched
// without a listener are lost, and with them the first capabilities.
void AddSeatListener(wl_seat* seat, WaylandConnection& connection)
{
    wl_seat_add_listener(seat, &kSeatListener, &connection);
}

} // namespace zimbalo
