#pragma once
// The seam between a form and the window system. A back end (Qt, Win32, ...)
// makes one PlatformWindow per form; the form answers its WindowEvents. Neither
// side includes the other's headers: the form knows only these two interfaces.
//
// Coordinates: client pixels of the window definition (the window's top-left is
// 0, 0); `screen` points and window positions are in the same pixels on the
// desktop. A back end on a denser screen converts, by the rules of its Scale
// (DisplayScale.h).
//
// Input rules a back end keeps:
//   - after a press, moves and the release come to the window even outside it,
//     until every button is up (an implicit grab);
//   - the second press of a double click comes as a press with `doubleClick`;
//   - MouseLeave when the pointer leaves the window, which includes moving onto a
//     part cut away by the shape;
//   - the WindowEvents functions never throw: a back end may call them from
//     callbacks that must not be unwound.

#include "toolkit/Events.h"
#include "widgets/DisplayScale.h"
#include "widgets/Geometry.h"

#include <span>
#include <string>

namespace zimbalo {

class Canvas;

struct MouseInput {
    TMouseButton button = TMouseButton::mbLeft; // the button that went down or up; any for a move
    Point position;                             // client coordinates
    Point screen;                               // desktop coordinates
    TShiftState shift = 0;                      // keys and the buttons held after the event
    bool doubleClick = false;                   // the second press of a double click
};

class WindowEvents {
public:
    virtual void Paint(Canvas& canvas, const Rect& dirty) noexcept = 0;
    virtual void MouseDown(const MouseInput& input) noexcept = 0;
    virtual void MouseMove(const MouseInput& input) noexcept = 0;
    virtual void MouseUp(const MouseInput& input) noexcept = 0;
    virtual void MouseLeave() noexcept = 0;
    virtual void KeyPress(char key) noexcept = 0;
    // The window system asks the window to close (a window manager's close).
    virtual void CloseRequested() noexcept = 0;
    // The window's Scale changed (another monitor, another setting); the back end
    // has resized the window to the new scale and paints it all again.
    virtual void ScaleChanged() noexcept = 0;

protected:
    ~WindowEvents() = default;
};

enum class PointerShape { Arrow, Hand };

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    virtual void SetTitle(const std::string& title) = 0;
    // No caption bar and no frame.
    virtual void SetFrameless(bool frameless) = 0;
    virtual void SetClientSize(Size size) = 0;
    virtual Size ClientSize() const = 0;
    // Cuts the window to the union of `parts` (client rectangles); an empty span
    // makes it a plain rectangle again. Returns whether the window really is cut:
    // false for an empty span, and where the window system offers no shaping.
    virtual bool SetShape(std::span<const Rect> parts) = 0;
    // Cuts the window finer than a client pixel: `parts` are rectangles of
    // 1/`scale` client pixel, for a screen dense enough to show them (the shape
    // of pictures drawn at the screen's resolution). Returns whether the window
    // is cut so; false (as by default) where the window system cannot cut finer
    // than a client pixel, and the form then gives the shape through SetShape.
    virtual bool SetFineShape(std::span<const Rect> /*parts*/, int /*scale*/) { return false; }
    // The same with `parts` in screen pixels at `scale`, edges as DisplayScale
    // puts them. By default only a whole scale is cut, through SetFineShape.
    virtual bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
    {
        return scale.Quarters() % 4 == 0 && SetFineShape(parts, scale.Quarters() / 4);
    }

    // Shows the window with its top-left corner at `position` (desktop).
    virtual void ShowAt(Point position) = 0;
    // Shows it where the window system likes.
    virtual void Show() = 0;
    // Shows it centred on the primary screen (CentredPosition, DisplayScale.h);
    // a back end that magnifies centres it in screen pixels. By default in window
    // pixels on the platform's screen (Platform::Screen).
    virtual void ShowCentred();
    virtual bool IsVisible() const = 0;
    virtual Point Position() const = 0;
    virtual void MoveTo(Point position) = 0;
    virtual void Minimize() = 0;
    // Hides and lets go of the window; the form lives on.
    virtual void Close() = 0;

    // Paints `area` again soon (through WindowEvents::Paint).
    virtual void Invalidate(const Rect& area) = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    // Asks for the window system's interactive move, begun by a press of `button`,
    // and returns whether the window system takes it: it begins once the pointer
    // has passed DragDistance with the button held, never for a press released
    // before. False asks the form to follow the pointer itself.
    virtual bool BeginSystemMove(TMouseButton button) = 0;
    // How far, in the units of MouseInput::screen, a held button travels before
    // a move begins: the desktop's drag distance.
    virtual int DragDistance() const = 0;
    // Screen pixels per window pixel: 1 on most screens, 2 on a dense one.
    virtual double DevicePixelRatio() const = 0;
    // The same as the quarter step the window is drawn at.
    virtual DisplayScale Scale() const { return DisplayScale::FromRatio(DevicePixelRatio()); }
};

} // namespace zimbalo
