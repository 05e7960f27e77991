#pragma once
// X11Window: a form's window on X11, one top-level window of the root, drawn in
// software. Its jobs are in files of their own: the events and the pointer
// (X11Window.cpp), what the window manager is told and asked
// (X11WindowManagement.cpp), the shape (X11WindowShape.cpp) and the painting
// (X11WindowPaint.cpp). The form paints into a back buffer (BackBuffer.h) with a
// PictureCanvas and the carried glyphs; what was invalidated is painted and put
// on the window once no event is waiting, and exposed parts are put again.
//
// The window manager is told what it needs: no decorations (Motif hints), the
// title in WM_NAME and _NET_WM_NAME, class "zimbalo" "zimbalo", the program
// icon, a normal window of this process, a fixed size, the position asked for
// (USPosition), and that it takes WM_DELETE_WINDOW (handed to the form).
//
// Input, in window pixels (the screen pixel's window pixel, DisplayScale.h):
//   - presses, moves and releases, with the grab X gives a press; double clicks
//     and leaves (the pointer leaving the window, or onto a part the shape cut
//     away) as PointerRules decides them with the desktop's settings
//     (X11Platform::Pointer); a left press on a move handle is handed to the
//     window manager once the pointer has passed the drag distance, and called
//     off where the release still reaches the window;
//   - keys as the Latin-1 characters they type (KeyText.h).
// Input is dropped while an error box is up.

#include "glyphs/GlyphText.h"
#include "platform/x11/BackBuffer.h"
#include "platform/xcb/ManagerMove.h"
#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"

#include <xcb/xcb.h>

#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

class X11Platform;

class X11Window final : public PlatformWindow {
public:
    X11Window(X11Platform& platform, WindowEvents& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    xcb_window_t Id() const { return id_; }
    // An event of this window; `input` false drops input.
    void Handle(const xcb_generic_event_t& event, bool input);
    // Paints what was invalidated and puts what was exposed.
    void PaintPending();

    void SetTitle(const std::string& title) override;
    void SetFrameless(bool frameless) override;
    void SetClientSize(Size size) override;
    Size ClientSize() const override { return size_; }
    bool SetShape(std::span<const Rect> parts) override;
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    void ShowAt(Point position) override;
    void ShowCentred() override;
    void Show() override;
    bool IsVisible() const override { return shown_; }
    Point Position() const override;
    void MoveTo(Point position) override;
    void Minimize() override;
    void Close() override;
    void Invalidate(const Rect& area) override;
    void SetPointer(PointerShape shape) override;
    bool BeginSystemMove(TMouseButton button) override;
    int DragDistance() const override;
    double DevicePixelRatio() const override { return scale_.Ratio(); }
    DisplayScale Scale() const override { return scale_; }
    // The screen's scale changed (Xft.dpi): the window takes the new size, keeps
    // its place, and has the form make its pictures, shape and pixels again.
    void SetScale(DisplayScale scale);

private:
    void HandleButton(const xcb_button_press_event_t& event, bool press);
    void HandleMotion(const xcb_motion_notify_event_t& event);
    void HandleCrossing(const xcb_enter_notify_event_t& event, bool enter);
    void HandleClientMessage(const xcb_client_message_event_t& event);
    // Hands the move on to the window manager (ManagerMove.h), the pointer at
    // `pointer` on the root, `inWindow` in the window.
    void HandOverMove(Point pointer, Point inWindow);
    void Expose(const Rect& screenArea);
    // PaintPending at a scale other than 1 (X11WindowPaint.cpp).
    void PaintInBands();
    MouseInput InputAt(std::int16_t x, std::int16_t y, std::int16_t rootX, std::int16_t rootY,
                       std::uint16_t heldAfter) const;
    void SetSizeHints(bool withPosition);
    void Map();
    void ApplyShape(std::span<const Rect> screenParts);
    // A rectangle of window pixels in screen pixels, and the window pixels
    // covering a rectangle of screen pixels.
    Rect ToScreen(const Rect& area) const { return scale_.ToScreen(area); }
    Rect FromScreen(const Rect& area) const { return scale_.Covering(area); }
    Size ScreenSize() const { return scale_.ToScreen(size_); }
    // Where the window's top-left corner is on the screen, or was asked to be.
    Point ScreenPosition() const;

    X11Platform& platform_;
    WindowEvents& events_;
    xcb_connection_t* connection_;
    xcb_window_t id_ = 0;
    xcb_gcontext_t gc_ = 0;
    DisplayScale scale_;
    BackBuffer buffer_;
    GlyphPainter glyphs_;

    Size size_{1, 1};
    Point position_;       // asked for, window pixels
    Point screenPosition_; // the same exactly, screen pixels
    bool positioned_ = false;
    bool shown_ = false;
    bool mapped_ = false;
    bool focusOnMap_ = false;   // no window manager: take the keyboard once mapped
    bool painted_ = false;      // the back buffer holds a whole frame
    std::vector<Rect> dirty_;   // window pixels to paint
    std::vector<Rect> exposed_; // screen pixels to put again
    PointerRules pointer_;      // double clicks, leaves and moves, in screen pixels
    ManagerMove move_;          // the left button's move, once handed to the manager
    bool hand_ = false;
};

} // namespace zimbalo
