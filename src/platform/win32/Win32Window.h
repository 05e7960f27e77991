#pragma once
// Win32Window: a form's window on Win32, one top-level window of our own class
// with the program icon (MAINICON). It turns window messages into the form's
// WindowEvents and the form's requests into Win32 calls:
//   - frameless is a popup (WS_POPUP) with its own taskbar button
//     (WS_EX_APPWINDOW) and nothing drawn around the client area;
//   - the shape is a window region (SetWindowRgn) made from the form's parts:
//     what lies outside is neither drawn nor hit, the window beneath takes the
//     clicks there, and the pointer moving onto it leaves the window;
//   - painting goes through a back buffer (BackBuffer.h) on a GdiCanvas, or at
//     a scale other than 1 on a DibCanvas in screen pixels;
//   - the scale is the window's DPI / 96 (Win32Dpi.h): the window, its shape
//     and its input are in screen pixels, converted by DisplayScale's rules;
//     WM_DPICHANGED (another monitor, another setting) moves the window to the
//     suggested rectangle's corner at the new scale's size (Windows' suggestion
//     but for rounding) and has the form make its pictures and shape again;
//   - after a press the window holds the mouse capture until every button is up;
//     the pointer leaving the window is tracked with TrackMouseEvent; double
//     clicks are PointerRules' with the system's time and rectangle;
//   - the system move is ReleaseCapture and WM_SYSCOMMAND with SC_MOVE | HTCAPTION
//     (0xF012), sent to the window and run by the system's own modal loop;
//   - closing hides the window; the window system's close (Alt+F4, the taskbar)
//     goes to the form, which decides, and so does the Restart Manager's request
//     to close (WM_ENDSESSION with ENDSESSION_CLOSEAPP) when an installer
//     replaces the program.
// The window procedure catches every failure of its own handling and shows it in
// the application's error box: nothing ever unwinds through Windows.

#include "platform/win32/BackBuffer.h"
#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"

#include <cstdint>

struct HWND__;
struct HINSTANCE__;
struct HICON__;

namespace zimbalo {

class GdiTextEngine;

class Win32Window final : public PlatformWindow {
public:
    // Registers the window class of every form, with the program icon; false if
    // Windows refused.
    static bool RegisterWindowClass(HINSTANCE__* instance, HICON__* icon, HICON__* smallIcon);

    // Makes the window, hidden. Throws EOSError when Windows refuses.
    Win32Window(WindowEvents& events, const GdiTextEngine& text, HINSTANCE__* instance);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // The form's window behind `handle`, or null for any other window.
    static Win32Window* FromHandle(HWND__* handle);
    HWND__* Handle() const { return handle_; }

    void SetTitle(const std::string& title) override;
    void SetFrameless(bool frameless) override;
    void SetClientSize(Size size) override;
    Size ClientSize() const override { return size_; }
    bool SetShape(std::span<const Rect> parts) override;
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    void ShowAt(Point position) override;
    void ShowCentred() override;
    void Show() override;
    bool IsVisible() const override;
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

private:
    static std::intptr_t __stdcall Procedure(HWND__* handle, unsigned message,
                                             std::uintptr_t wParam, std::intptr_t lParam);
    // One message; may throw (the procedure catches). Returns false to leave the
    // message to the system's default handling.
    bool Handle(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                std::intptr_t& result);
    void Paint();
    void Press(TMouseButton button, std::uintptr_t wParam, std::intptr_t lParam);
    void Release(TMouseButton button, std::uintptr_t wParam, std::intptr_t lParam);
    void Move(std::uintptr_t wParam, std::intptr_t lParam);
    void ShowPointer() const;
    // Moves the window by what the pointer travelled since the press, to
    // `pointer`, and starts the system's move loop if the press's button is
    // still down.
    void HandOverMove(Point pointer);
    // The window's outer size for a client area of `size` in its present style.
    Size OuterSize(Size size) const;
    Size ScreenSize() const { return scale_.ToScreen(size_); }
    void DpiChanged(std::uintptr_t wParam, std::intptr_t lParam);

    WindowEvents& events_;
    const GdiTextEngine& text_;
    HWND__* handle_ = nullptr;
    BackBuffer buffer_;
    Size size_;
    DisplayScale scale_;
    PointerShape shape_ = PointerShape::Arrow;
    PointerRules pointer_; // double clicks and moves, with the system's settings
};

} // namespace zimbalo
