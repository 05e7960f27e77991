#include "platform/x11/X11Window.h"

#include "platform/x11/ProgramIcon.h"
#include "platform/x11/X11Platform.h"
#include "widgets/PictureCanvas.h"

#include <xcb/shape.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zimbalo {

namespace {

constexpr std::uint32_t kEventMask =
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

constexpr std::size_t kMostDirtyParts = 8;

// Rounds towards minus infinity: a pointer left of the window is at -1, not 0.
int FloorDiv(int value, int by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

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

TMouseButton ButtonOf(std::uint8_t button)
{
    return button == 3   ? TMouseButton::mbRight
           : button == 2 ? TMouseButton::mbMiddle
                         : TMouseButton::mbLeft;
}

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

void AddPart(std::vector<Rect>& parts, const Rect& area)
{
    if (area.IsEmpty()) {
        return;
    }
    for (Rect& part : parts) {
        if (part.Intersected(area) == area) {
            return;
        }
    }
    if (parts.size() >= kMostDirtyParts) {
        Rect all = area;
        for (const Rect& part : parts) {
            all = all.United(part);
        }
        parts.assign(1, all);
        return;
    }
    parts.push_back(area);
}

} // namespace

std::string Utf8FromLatin1(std::string_view text)
{
    std::string utf8;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

X11Window::X11Window(X11Platform& platform, WindowEvents& events)
    : platform_(platform),
      events_(events),
      connection_(platform.Connection()),
      scale_(platform.Scale()),
      buffer_(platform.Connection(), platform.HasSharedMemory())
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
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, id_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

    const auto property = [this](xcb_atom_t name, xcb_atom_t type, std::uint8_t format,
                                 std::uint32_t count, const void* data) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, name, type, format, count,
                            data);
    };
    const char windowClass[] = "zimbalo\0zimbalo";
    property(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof windowClass, windowClass);
    const xcb_atom_t deleteWindow = platform.Atom(AtomName::WmDeleteWindow);
    property(platform.Atom(AtomName::WmProtocols), XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    const xcb_atom_t normal = platform.Atom(AtomName::NetWmWindowTypeNormal);
    property(platform.Atom(AtomName::NetWmWindowType), XCB_ATOM_ATOM, 32, 1, &normal);
    const auto pid = static_cast<std::uint32_t>(getpid());
    property(platform.Atom(AtomName::NetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
    // Input hint: the window manager gives the window the keyboard; state normal.
    const std::array<std::uint32_t, 9> hints = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
    property(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
    const std::span<const std::uint32_t> icon = ProgramIconCardinals();
    property(platform.Atom(AtomName::NetWmIcon), XCB_ATOM_CARDINAL, 32,
             static_cast<std::uint32_t>(icon.size()), icon.data());
    platform_.Add(*this);
}

X11Window::~X11Window()
{
    platform_.Remove(*this);
    xcb_free_gc(connection_, gc_);
    xcb_destroy_window(connection_, id_);
    xcb_flush(connection_);
}

Rect X11Window::ToScreen(const Rect& area) const
{
    return {area.left * scale_, area.top * scale_, area.width * scale_, area.height * scale_};
}

Rect X11Window::FromScreen(const Rect& area) const
{
    return Rect::FromEdges(FloorDiv(area.left, scale_), FloorDiv(area.top, scale_),
                           FloorDiv(area.Right() + scale_ - 1, scale_),
                           FloorDiv(area.Bottom() + scale_ - 1, scale_));
}

void X11Window::SetTitle(const std::string& title)
{
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, static_cast<std::uint32_t>(title.size()), title.data());
    const std::string utf8 = Utf8FromLatin1(title);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_,
                        platform_.Atom(AtomName::NetWmName), platform_.Atom(AtomName::Utf8String),
                        8, static_cast<std::uint32_t>(utf8.size()), utf8.data());
}

void X11Window::SetFrameless(bool frameless)
{
    // Motif hints: flags (decorations given), functions, decorations, input mode, status.
    const std::array<std::uint32_t, 5> hints = {2, 0, frameless ? 0u : 1u, 0, 0};
    const xcb_atom_t motif = platform_.Atom(AtomName::MotifWmHints);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, motif, motif, 32, hints.size(),
                        hints.data());
}

void X11Window::SetSizeHints(bool withPosition)
{
    // WM_SIZE_HINTS: flags, x, y, width, height, min, max, increments, aspects,
    // base size, gravity.
    constexpr std::uint32_t kUsPosition = 1;
    constexpr std::uint32_t kPPosition = 4;
    constexpr std::uint32_t kPMinSize = 16;
    constexpr std::uint32_t kPMaxSize = 32;
    const auto width = static_cast<std::uint32_t>(size_.width * scale_);
    const auto height = static_cast<std::uint32_t>(size_.height * scale_);
    std::array<std::uint32_t, 18> hints{};
    hints[0] = kPMinSize | kPMaxSize | (withPosition ? kUsPosition | kPPosition : 0);
    hints[1] = static_cast<std::uint32_t>(position_.x * scale_);
    hints[2] = static_cast<std::uint32_t>(position_.y * scale_);
    hints[3] = width;
    hints[4] = height;
    hints[5] = width;
    hints[6] = height;
    hints[7] = width;
    hints[8] = height;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
}

void X11Window::SetClientSize(Size size)
{
    size_ = {std::max(size.width, 1), std::max(size.height, 1)};
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(size_.width * scale_),
                                                 static_cast<std::uint32_t>(size_.height * scale_)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    SetSizeHints(positioned_);
    painted_ = false;
    dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
}

void X11Window::ApplyShape(std::span<const Rect> screenParts)
{
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(screenParts.size());
    for (const Rect& part : screenParts) {
        rectangles.push_back(
            {static_cast<std::int16_t>(part.left), static_cast<std::int16_t>(part.top),
             static_cast<std::uint16_t>(part.width), static_cast<std::uint16_t>(part.height)});
    }
    // The parts come banded (Shape.h), as the server wants them; clicks on the
    // holes go to what lies beneath.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id_,
                             0, 0, static_cast<std::uint32_t>(rectangles.size()),
                             rectangles.data());
    }
}

bool X11Window::SetShape(std::span<const Rect> parts)
{
    if (!platform_.HasShape()) {
        return false;
    }
    if (parts.empty()) {
        for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
            xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, kind, id_, 0, 0, XCB_PIXMAP_NONE);
        }
        return false;
    }
    if (scale_ == 1) {
        ApplyShape(parts);
        return true;
    }
    std::vector<Rect> screenParts;
    screenParts.reserve(parts.size());
    for (const Rect& part : parts) {
        screenParts.push_back(ToScreen(part));
    }
    ApplyShape(screenParts);
    return true;
}

bool X11Window::SetFineShape(std::span<const Rect> parts, int scale)
{
    // Only parts of a screen pixel each can be given as they are.
    if (parts.empty() || scale != scale_ || !platform_.HasShape()) {
        return false;
    }
    ApplyShape(parts);
    return true;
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

Point X11Window::Position() const
{
    if (!mapped_) {
        return position_;
    }
    const xcb_window_t root = platform_.RootScreen().root;
    auto* reply = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id_, root, 0, 0), nullptr);
    if (reply == nullptr) {
        return position_;
    }
    const Point at{FloorDiv(reply->dst_x, scale_), FloorDiv(reply->dst_y, scale_)};
    std::free(reply);
    return at;
}

void X11Window::MoveTo(Point position)
{
    position_ = position;
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(position.x * scale_),
                                                 static_cast<std::uint32_t>(position.y * scale_)};
    xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    xcb_flush(connection_);
}

void X11Window::Minimize()
{
    constexpr std::uint32_t kIconicState = 3;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id_;
    message.type = platform_.Atom(AtomName::WmChangeState);
    message.data.data32[0] = kIconicState;
    xcb_send_event(connection_, 0, platform_.RootScreen().root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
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

void X11Window::Invalidate(const Rect& area)
{
    AddPart(dirty_, area.Intersected({0, 0, size_.width, size_.height}));
}

void X11Window::SetPointer(PointerShape shape)
{
    const bool hand = shape == PointerShape::Hand;
    if (hand == hand_) {
        return;
    }
    hand_ = hand;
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
    if (pointer_.RequestMove(button).beginMove) {
        HandOverMove();
    }
    return true;
}

void X11Window::HandOverMove()
{
    constexpr std::uint32_t kMove = 8;
    constexpr std::uint32_t kFromApplication = 1;
    const Point origin = pointer_.MoveOrigin();
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id_;
    message.type = platform_.Atom(AtomName::NetWmMoveResize);
    message.data.data32[0] = static_cast<std::uint32_t>(origin.x);
    message.data.data32[1] = static_cast<std::uint32_t>(origin.y);
    message.data.data32[2] = kMove;
    message.data.data32[3] = 1;
    message.data.data32[4] = kFromApplication;
    xcb_send_event(connection_, 0, platform_.RootScreen().root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

MouseInput X11Window::InputAt(std::int16_t x, std::int16_t y, std::int16_t rootX,
                              std::int16_t rootY, std::uint16_t heldAfter) const
{
    MouseInput input;
    input.position = {FloorDiv(x, scale_), FloorDiv(y, scale_)};
    input.screen = {FloorDiv(rootX, scale_), FloorDiv(rootY, scale_)};
    input.shift = ShiftOf(heldAfter);
    return input;
}

void X11Window::HandleButton(const xcb_button_press_event_t& event, bool press)
{
    const std::uint16_t mask = ButtonMask(event.detail);
    if (mask == 0) {
        return; // the wheel and extra buttons mean nothing here
    }
    const auto held = static_cast<std::uint16_t>(press ? event.state | mask : event.state & ~mask);
    MouseInput input = InputAt(event.event_x, event.event_y, event.root_x, event.root_y, held);
    input.button = ButtonOf(event.detail);
    const Point screen{event.root_x, event.root_y};
    if (!press) {
        const PointerVerdict verdict = pointer_.Release(input.button, screen, ShiftOf(held));
        events_.MouseUp(input);
        if (verdict.leave) {
            events_.MouseLeave();
        }
        return;
    }
    pointer_.SetSettings(platform_.Pointer());
    input.doubleClick = pointer_.Press(input.button, event.time, screen).doubleClick;
    events_.MouseDown(input);
}

void X11Window::HandleMotion(const xcb_motion_notify_event_t& event)
{
    const Point screen{event.root_x, event.root_y};
    const PointerVerdict verdict = pointer_.Motion(screen, ShiftOf(event.state));
    if (verdict.beginMove) {
        HandOverMove();
    }
    events_.MouseMove(
        InputAt(event.event_x, event.event_y, event.root_x, event.root_y, event.state));
}

void X11Window::HandleCrossing(const xcb_enter_notify_event_t& event, bool enter)
{
    if (event.mode == XCB_NOTIFY_MODE_GRAB) {
        return; // someone took the pointer; where it is has not changed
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
    if (event.type == platform_.Atom(AtomName::WmProtocols) && event.format == 32 &&
        event.data.data32[0] == platform_.Atom(AtomName::WmDeleteWindow)) {
        events_.CloseRequested();
    }
}

void X11Window::Expose(const Rect& screenArea)
{
    if (!painted_) {
        AddPart(dirty_, FromScreen(screenArea).Intersected({0, 0, size_.width, size_.height}));
        return;
    }
    AddPart(exposed_, screenArea);
}

void X11Window::Handle(const xcb_generic_event_t& event, bool input)
{
    switch (event.response_type & 0x7F) {
    case XCB_EXPOSE: {
        const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
        Expose({expose.x, expose.y, expose.width, expose.height});
        return;
    }
    case XCB_MAP_NOTIFY:
        mapped_ = true;
        if (focusOnMap_) {
            focusOnMap_ = false;
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id_, XCB_CURRENT_TIME);
        }
        return;
    case XCB_UNMAP_NOTIFY:
        mapped_ = false;
        return;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        if (focus.mode != XCB_NOTIFY_MODE_GRAB && focus.mode != XCB_NOTIFY_MODE_UNGRAB) {
            platform_.SetFocus(this, (event.response_type & 0x7F) == XCB_FOCUS_IN);
        }
        return;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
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

void X11Window::PaintPending()
{
    // The first frame is drawn as soon as the window is shown, while the window
    // manager maps it; the map's exposures then only put it on the window.
    const bool firstFrame = shown_ && !painted_;
    if (!firstFrame && (!mapped_ || (dirty_.empty() && exposed_.empty()))) {
        return;
    }
    const Size screenSize{size_.width * scale_, size_.height * scale_};
    Picture& picture = buffer_.PictureFor(screenSize);
    if (picture.IsNull()) {
        dirty_.clear();
        exposed_.clear();
        return;
    }
    if (!painted_) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
        exposed_.clear();
    }
    if (!dirty_.empty()) {
        // A paint may invalidate again: that waits for the next round.
        std::vector<Rect> parts;
        parts.swap(dirty_);
        PictureCanvas canvas(picture, scale_, &glyphs_);
        for (const Rect& area : parts) {
            canvas.Save();
            canvas.ClipTo(area);
            events_.Paint(canvas, area);
            canvas.Restore();
            AddPart(exposed_, ToScreen(area));
        }
        painted_ = true;
    }
    if (!mapped_) {
        exposed_.clear(); // what shows when it maps comes as exposures
        return;
    }
    for (const Rect& area : exposed_) {
        buffer_.Put(id_, gc_, platform_.Depth(), area);
    }
    exposed_.clear();
}

} // namespace zimbalo
