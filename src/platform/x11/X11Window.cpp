/*
 * Creates a top-level X window and turns its events into calls on the form's WindowEvents. The
 * platform passes events to Handle, which first deals with those that keep the window's state and
 * then, if input is allowed, with buttons, motion, keys and close requests. Pointer events go
 * through pointer_, whose verdicts say when a double click, a leave or a move happens, and move_
 * carries out the move with the window manager. Both work in screen pixels, while the form gets
 * window pixels.
 */
#include "platform/x11/X11Window.h"

#include "platform/x11/ProgramIcon.h"
#include "platform/x11/WindowProperties.h"
#include "platform/x11/X11Platform.h"

#include <array>

namespace zimbalo {

namespace {

// Structure events bring the map, unmap, configure and destroy notices that Handle and the
// platform rely on. Client messages arrive without being selected.
constexpr std::uint32_t kEventMask =
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

std::uint16_t ButtonMask(std::uint8_t button)
{
    switch (button) {
    case 1:
        return XCB_BUTTON_MASK_1;
    case 2:
        return XCB_BUTTON_MASK_2;
    case 3:
        return XCB_BUTTON_MASK_3;
    default:
        return 0;
    }
}

// Any number but 2 and 3 comes out as the left button, so the caller must first sort out the
// others with ButtonMask.
TMouseButton ButtonOf(std::uint8_t button)
{
    return button == 3   ? TMouseButton::mbRight
           : button == 2 ? TMouseButton::mbMiddle
                         : TMouseButton::mbLeft;
}

// X counts the middle button as 2 and the right one as 3, hence the order of the last two masks.
TShiftState ShiftOf(std::uint16_t state)
{
    TShiftState shift = 0;
    shift |= (state & XCB_MOD_MASK_SHIFT) ? ssShift : 0;
    shift |= (state & XCB_MOD_MASK_1) ? ssAlt : 0;
    shift |= (state & XCB_MOD_MASK_CONTROL) ? ssCtrl : 0;
    shift |= (state & XCB_BUTTON_MASK_1) ? ssLeft : 0;
    shift |= (state & XCB_BUTTON_MASK_3) ? ssRight : 0;
    shift |= (state & XCB_BUTTON_MASK_2) ? ssMiddle : 0;
    return shift;
}

} // namespace

X11Window::X11Window(X11Platform& platform, WindowEvents& events)
    : platform_(platform),
      events_(events),
      connection_(platform.Connection().Xcb()),
      scale_(platform.Scale()),
      buffer_(connection_, platform.HasSharedMemory(), platform.Format(), platform.Depth()),
      move_(connection_, platform.RootScreen().root, platform.Atom(AtomName::NetWmMoveResize))
{
    const xcb_screen_t& screen = platform.RootScreen();
    id_ = xcb_generate_id(connection_);
    // No background: what shows before the first paint is what was there, not a
    // flash of colour; the border pixel is needed when the visual is not the root's.
    const std::array<std::uint32_t, 4> values = {XCB_BACK_PIXMAP_NONE, 0, kEventMask,
                                                 platform.Colormap()};
    xcb_create_window(connection_, platform.Depth(), id_, screen.root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, platform.Visual(),
                      XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK |
                          XCB_CW_COLORMAP,
                      values.data());
    gc_ = xcb_generate_id(connection_);
    // Without this, copies made with this context would send an exposure or no-exposure event back
    // for each one.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, id_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

    WindowProperties properties(platform.Connection(), id_);
    properties.Identify(AtomName::NetWmWindowTypeNormal);
    properties.SetIcon(ProgramIconCardinals());
    platform_.Add(*this);
}

X11Window::~X11Window()
{
    // This must come before the window is destroyed: were it still listed, its own DestroyNotify
    // would look like another program's doing and end the program.
    platform_.Remove(*this);
    xcb_free_gc(connection_, gc_);
    xcb_destroy_window(connection_, id_);
    // After the last window closes there may be no other request to push these out.
    xcb_flush(connection_);
}

void X11Window::SetPointer(PointerShape shape)
{
    const bool hand = shape == PointerShape::Hand;
    if (hand == hand_) {
        return;
    }
    hand_ = hand;
    // With no cursor of its own the window shows its parent's, here the root's.
    const std::uint32_t cursor = hand ? platform_.HandCursor() : xcb_cursor_t{XCB_CURSOR_NONE};
    xcb_change_window_attributes(connection_, id_, XCB_CW_CURSOR, &cursor);
}

bool X11Window::BeginSystemMove(TMouseButton button)
{
    // The manager ends its move when the button that began it comes up: only the
    // left one is handed over.
    if (button != TMouseButton::mbLeft || !platform_.WindowManagerMoves()) {
        return false;
    }
    // Nothing moves yet: the request waits in pointer_ until HandleMotion gets a verdict to begin
    // the move.
    pointer_.RequestMove(button);
    return true;
}

int X11Window::DragDistance() const
{
    return platform_.Pointer().dragDistance;
}

void X11Window::HandOverMove(Point pointer, Point inWindow)
{
    // The last argument is how far the pointer has come from the move's origin: from (100, 100) to
    // (106, 103) it is (6, 3).
    const ManagerMove::Handed handed = move_.Begin(id_, inWindow, pointer - pointer_.MoveOrigin());
    // The two results are taken separately. A new place is stored in exact screen pixels, with the
    // window pixels derived from it, so that both stay in step.
    if (handed.windowAt) {
        screenPosition_ = *handed.windowAt;
        position_ = scale_.FromScreen(screenPosition_);
    }
    if (handed.toManager) {
        pointer_.MoveHandedOver();
    }
}

MouseInput X11Window::InputAt(std::int16_t x, std::int16_t y, std::int16_t rootX,
                              std::int16_t rootY, std::uint16_t heldAfter) const
{
    MouseInput input;
    input.position = scale_.FromScreen(Point{x, y});
    input.screen = scale_.FromScreen(Point{rootX, rootY});
    input.shift = ShiftOf(heldAfter);
    return input;
}

void X11Window::HandleButton(const xcb_button_press_event_t& event, bool press)
{
    const std::uint16_t mask = ButtonMask(event.detail);
    if (mask == 0) {
        return; // the wheel and extra buttons mean nothing here
    }
    // X reports the buttons as they were before the event, the form wants them after it. A left
    // press arrives with state 0 and becomes 0x100; its release arrives with 0x100 and becomes 0.
    const auto held = static_cast<std::uint16_t>(press ? event.state | mask : event.state & ~mask);
    MouseInput input = InputAt(event.event_x, event.event_y, event.root_x, event.root_y, held);
    input.button = ButtonOf(event.detail);
    const Point screen{event.root_x, event.root_y};
    if (!press) {
        const PointerVerdict verdict = pointer_.Release(input.button, screen, ShiftOf(held));
        if (verdict.cancelMove) {
            pointer_.MoveCalledOff();
            move_.CallOff(screen); // the manager did not have the pointer for the release
        }
        events_.MouseUp(input);
        // A leave held back while the button was down is reported now, after MouseUp, so the form
        // sees the release first.
        if (verdict.leave) {
            events_.MouseLeave();
        }
        return;
    }
    move_.Pressed();
    // Set afresh at each press, because the scale may have changed since the last one. At a scale
    // of 2, a drag distance of 4 becomes 8.
    PointerSettings settings = platform_.Pointer();
    settings.dragDistance = scale_.ToScreen(settings.dragDistance); // the rules count root pixels
    pointer_.SetSettings(settings);
    // The press is recorded before the form hears of it, since its MouseDown handler may call
    // BeginSystemMove, which uses the same pointer_.
    input.doubleClick = pointer_.Press(input.button, event.time, screen).doubleClick;
    events_.MouseDown(input);
}

void X11Window::HandleMotion(const xcb_motion_notify_event_t& event)
{
    const Point screen{event.root_x, event.root_y};
    // The move is handed over before the form gets this motion, and the form gets it either way.
    const PointerVerdict verdict = pointer_.Motion(screen, ShiftOf(event.state));
    if (verdict.beginMove) {
        HandOverMove(screen, {event.event_x, event.event_y});
    }
    events_.MouseMove(
        InputAt(event.event_x, event.event_y, event.root_x, event.root_y, event.state));
}

void X11Window::HandleCrossing(const xcb_enter_notify_event_t& event, bool enter)
{
    if (event.mode == XCB_NOTIFY_MODE_GRAB) {
        // Someone took the pointer; where it is has not changed.
        if (!enter) {
            move_.PointerTaken((event.state & XCB_BUTTON_MASK_1) != 0,
                               {event.root_x, event.root_y});
        }
        return;
    }
    if (enter) {
        pointer_.Enter();
        return;
    }
    // Only a plain leave with a button held waits for the release; the end of a
    // grab is no such leave, whatever the buttons.
    const std::uint16_t held = event.mode == XCB_NOTIFY_MODE_NORMAL ? event.state : 0;
    if (pointer_.Leave(ShiftOf(held)).leave) {
        events_.MouseLeave();
    }
}

void X11Window::HandleClientMessage(const xcb_client_message_event_t& event)
{
    // The window is not closed here; the form is asked and decides. The message counts as input,
    // so a close request made under an error box is dropped.
    if (event.type == platform_.Atom(AtomName::WmProtocols) && event.format == 32 &&
        event.data.data32[0] == platform_.Atom(AtomName::WmDeleteWindow)) {
        events_.CloseRequested();
    }
}

void X11Window::Handle(const xcb_generic_event_t& event, bool input)
{
    // These events are handled whatever `input` says: skipping them under an error box would leave
    // mapped_, the focus and the pointer's whereabouts wrong once it closes.
    switch (event.response_type & 0x7F) {
    case XCB_EXPOSE: {
        const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
        Expose({expose.x, expose.y, expose.width, expose.height});
        return;
    }
    case XCB_MAP_NOTIFY:
        mapped_ = true;
        // The server refuses the focus to a window that is not viewable, so the request waits for
        // this notice. The flag is cleared so that a later map does not take the keyboard again.
        if (focusOnMap_) {
            focusOnMap_ = false;
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id_, XCB_CURRENT_TIME);
            // Nobody installs colormaps either: a visual with a colormap of its
            // own (8-bit TrueColor beside a PseudoColor root) shows its colours
            // only once that is installed.
            if (platform_.Colormap() != platform_.RootScreen().default_colormap) {
                xcb_install_colormap(connection_, platform_.Colormap());
            }
        }
        return;
    case XCB_UNMAP_NOTIFY:
        mapped_ = false;
        return;
    case XCB_CONFIGURE_NOTIFY:
        // The top bit tells move_ whether the notice was sent by another client, as window
        // managers do, or came from the server itself.
        move_.Configured((event.response_type & 0x80) != 0);
        return;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        // A keyboard grab, such as a window manager's shortcut, moves the focus only for a while;
        // ignoring it keeps ActiveWindow steady.
        if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB) {
            platform_.SetFocus(this, (event.response_type & 0x7F) == XCB_FOCUS_IN);
        }
        return;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        // Enter and leave events have the same layout, so one cast serves both and the flag tells
        // them apart.
        HandleCrossing(reinterpret_cast<const xcb_enter_notify_event_t&>(event),
                       (event.response_type & 0x7F) == XCB_ENTER_NOTIFY);
        return;
    default:
        break;
    }
    if (!input) {
        return;
    }
    switch (event.response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
        HandleButton(reinterpret_cast<const xcb_button_press_event_t&>(event), true);
        break;
    case XCB_BUTTON_RELEASE:
        HandleButton(reinterpret_cast<const xcb_button_release_event_t&>(event), false);
        break;
    case XCB_MOTION_NOTIFY:
        HandleMotion(reinterpret_cast<const xcb_motion_notify_event_t&>(event));
        break;
    case XCB_KEY_PRESS:
        // A key that types no character gives an empty result, and the form hears nothing of it.
        if (const auto typed =
                platform_.TypedBy(reinterpret_cast<const xcb_key_press_event_t&>(event))) {
            events_.KeyPress(*typed);
        }
        break;
    case XCB_CLIENT_MESSAGE:
        HandleClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(event));
        break;
    default:
        break;
    }
}

} // namespace zimbalo
