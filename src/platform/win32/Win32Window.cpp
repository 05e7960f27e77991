#include "platform/win32/Win32Window.h"

#include "base/Exception.h"
#include "platform/win32/SystemPointer.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Region.h"
#include "widgets/Application.h"
#include "widgets/Platform.h"

#include <string>
#include <vector>

#include "platform/win32/Win32Api.h"

namespace zimbalo {

namespace {

ZIMBALO_EXCEPTION_CLASS(EOSError, Exception);

constexpr wchar_t kClassName[] = L"ZimbaloForm";
// The move command with the caption as where it was begun: SC_MOVE | HTCAPTION.
constexpr WPARAM kMoveByCaption = 0xF012;

constexpr DWORD kFramedStyle = WS_OVERLAPPEDWINDOW;
// A popup keeps its taskbar button's minimise and restore with WS_MINIMIZEBOX,
// which draws nothing without a caption.
constexpr DWORD kFramelessStyle = WS_POPUP | WS_MINIMIZEBOX;
// WM_DPICHANGED, which older headers lack.
constexpr UINT kDpiChanged = 0x02E0;

Point PointOf(LPARAM lParam)
{
    // Signed: with the mouse captured, positions left of or above the window are negative.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The input in window pixels, from Windows' screen pixels at `scale`.
MouseInput InputOf(HWND handle, DisplayScale scale, TMouseButton button, WPARAM wParam,
                   LPARAM lParam, bool doubleClick)
{
    MouseInput input;
    input.button = button;
    const Point client = PointOf(lParam);
    input.position = scale.FromScreen(client);
    POINT screen{client.x, client.y};
    ClientToScreen(handle, &screen);
    input.screen = scale.FromScreen(Point{static_cast<int>(screen.x), static_cast<int>(screen.y)});
    TShiftState shift = 0;
    shift |= (wParam & MK_SHIFT) != 0 ? ssShift : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? ssAlt : 0;
    shift |= (wParam & MK_CONTROL) != 0 ? ssCtrl : 0;
    shift |= (wParam & MK_LBUTTON) != 0 ? ssLeft : 0;
    shift |= (wParam & MK_RBUTTON) != 0 ? ssRight : 0;
    shift |= (wParam & MK_MBUTTON) != 0 ? ssMiddle : 0;
    input.shift = shift;
    input.doubleClick = doubleClick;
    return input;
}

bool AnyButton(WPARAM wParam)
{
    return (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

// A failure of the window's own handling (no memory for a region, say): shown
// like a handler's, and the window goes on.
void Report(std::exception_ptr failure) noexcept
{
    try {
        ReportFailure(std::move(failure));
    } catch (...) {
        // The box itself failed: there is nothing left to show it with.
    }
}

} // namespace

bool Win32Window::RegisterWindowClass(HINSTANCE instance, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // No CS_DBLCLKS: every press comes as a press, and PointerRules tells the
    // second of a double click by the system's own time and distance.
    windowClass.lpfnWndProc = &Win32Window::Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
}

Win32Window::Win32Window(WindowEvents& events, const GdiTextEngine& text, HINSTANCE instance)
    : events_(events), text_(text)
{
    // The main window has its own taskbar button; no hidden window owns it.
    handle_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"", kFramedStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
    if (handle_ == nullptr) {
        throw EOSError("Error creating window (system error " + std::to_string(GetLastError()) +
                       ")");
    }
    scale_ = WindowScale(handle_);
}

Win32Window::~Win32Window()
{
    if (handle_ != nullptr) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

Win32Window* Win32Window::FromHandle(HWND handle)
{
    wchar_t name[32] = {};
    if (handle == nullptr || GetClassNameW(handle, name, 32) == 0 ||
        std::wstring_view(name) != kClassName) {
        return nullptr;
    }
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Win32Window*>(creation->lpCreateParams);
        window->handle_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window != nullptr) {
        try {
            LRESULT result = 0;
            if (window->Handle(message, wParam, lParam, result)) {
                return result;
            }
        } catch (...) {
            Report(std::current_exception());
            return 0;
        }
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

bool Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:
        result = 1; // the paint covers everything, from the back buffer
        return true;
    case WM_MOUSEMOVE:
        Move(wParam, lParam);
        return true;
    case WM_LBUTTONDOWN:
        Press(TMouseButton::mbLeft, wParam, lParam);
        return true;
    case WM_RBUTTONDOWN:
        Press(TMouseButton::mbRight, wParam, lParam);
        return true;
    case WM_MBUTTONDOWN:
        Press(TMouseButton::mbMiddle, wParam, lParam);
        return true;
    case WM_LBUTTONUP:
        Release(TMouseButton::mbLeft, wParam, lParam);
        return true;
    case WM_RBUTTONUP:
        Release(TMouseButton::mbRight, wParam, lParam);
        return true;
    case WM_MBUTTONUP:
        Release(TMouseButton::mbMiddle, wParam, lParam);
        return true;
    case WM_MOUSELEAVE:
        events_.MouseLeave();
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) {
            return false;
        }
        ShowPointer();
        result = TRUE;
        return true;
    case WM_CHAR:
        if (wParam < 256) {
            events_.KeyPress(static_cast<char>(static_cast<unsigned char>(wParam)));
        }
        return true;
    case WM_CLOSE:
        // Alt+F4 or the taskbar's close: the form decides, and closes through Close().
        events_.CloseRequested();
        return true;
    case WM_QUERYENDSESSION:
        // The Restart Manager (an installer replacing the program) asks with
        // ENDSESSION_CLOSEAPP: nothing is ever unsaved, so the answer is yes.
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        // Then it tells: close as the close picture does, ending with exit code 0.
        if (wParam != FALSE && (lParam & ENDSESSION_CLOSEAPP) != 0) {
            events_.CloseRequested();
        }
        return true;
    case kDpiChanged:
        DpiChanged(wParam, lParam);
        return true;
    default:
        return false;
    }
}

void Win32Window::Press(TMouseButton button, WPARAM wParam, LPARAM lParam)
{
    // Moves and the release come here until every button is up, wherever the pointer goes.
    SetCapture(handle_);
    MouseInput input = InputOf(handle_, scale_, button, wParam, lParam, false);
    pointer_.SetSettings(SystemPointerSettings());
    input.doubleClick =
        pointer_.Press(button, static_cast<PointerTime>(GetMessageTime()), input.screen)
            .doubleClick;
    events_.MouseDown(input);
}

void Win32Window::Release(TMouseButton button, WPARAM wParam, LPARAM lParam)
{
    const MouseInput input = InputOf(handle_, scale_, button, wParam, lParam, false);
    if (!AnyButton(wParam) && GetCapture() == handle_) {
        ReleaseCapture();
    }
    pointer_.Release(button, input.screen, input.shift);
    events_.MouseUp(input);
}

void Win32Window::Move(WPARAM wParam, LPARAM lParam)
{
    // Asked again on every move: a leave, or the capture coming and going, ends
    // the tracking, and asking while it lasts changes nothing.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
    TrackMouseEvent(&track);
    const MouseInput input = InputOf(handle_, scale_, TMouseButton::mbLeft, wParam, lParam, false);
    if (pointer_.Motion(input.screen, input.shift).beginMove) {
        HandOverMove(input.screen);
    }
    events_.MouseMove(input);
}

void Win32Window::ShowPointer() const
{
    // IDC_HAND and IDC_ARROW.
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(shape_ == PointerShape::Hand ? 32649 : 32512)));
}

void Win32Window::SetTitle(const std::string& title)
{
    SetWindowTextW(handle_, WideFromLatin1(title).c_str());
}

void Win32Window::SetFrameless(bool frameless)
{
    const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
    const LONG_PTR kept = style & WS_VISIBLE;
    SetWindowLongPtrW(handle_, GWL_STYLE, kept | (frameless ? kFramelessStyle : kFramedStyle));
    const Size outer = OuterSize(ScreenSize());
    SetWindowPos(handle_, nullptr, 0, 0, outer.width, outer.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

Size Win32Window::OuterSize(Size size) const
{
    RECT outer{0, 0, size.width, size.height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)));
    return {static_cast<int>(outer.right - outer.left), static_cast<int>(outer.bottom - outer.top)};
}

void Win32Window::SetClientSize(Size size)
{
    size_ = size;
    const Size outer = OuterSize(ScreenSize());
    SetWindowPos(handle_, nullptr, 0, 0, outer.width, outer.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Window::SetShape(std::span<const Rect> parts)
{
    if (parts.empty()) {
        // A plain rectangle again: the window is not cut, whatever the call says.
        SetWindowRgn(handle_, nullptr, TRUE);
        return false;
    }
    if (scale_.IsOne()) {
        return SetScreenShape(parts, scale_);
    }
    std::vector<Rect> screenParts;
    screenParts.reserve(parts.size());
    for (const Rect& part : parts) {
        screenParts.push_back(scale_.ToScreen(part));
    }
    return SetScreenShape(screenParts, scale_);
}

bool Win32Window::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    if (parts.empty() || scale != scale_) {
        return false;
    }
    HRGN region = RegionOf(parts);
    if (region == nullptr) {
        return false;
    }
    // The window owns the region from here on.
    if (SetWindowRgn(handle_, region, TRUE) == 0) {
        DeleteObject(region);
        return false;
    }
    return true;
}

void Win32Window::ShowAt(Point position)
{
    const Point at = scale_.ToScreen(position);
    SetWindowPos(handle_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Show();
}

void Win32Window::ShowCentred()
{
    // The screen's metrics are in screen pixels: the program is DPI aware.
    const ScreenGeometry screen = ThePlatform().Screen();
    const Point at = CentredPosition(screen.primary, ScreenSize(), screen.desktopTopLeft);
    SetWindowPos(handle_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Show();
}

void Win32Window::DpiChanged(WPARAM wParam, LPARAM lParam)
{
    scale_ = DisplayScale::FromDpi(DpiOfChange(wParam));
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    const Size outer = OuterSize(ScreenSize());
    SetWindowPos(handle_, nullptr, suggested != nullptr ? suggested->left : 0,
                 suggested != nullptr ? suggested->top : 0, outer.width, outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
    InvalidateRect(handle_, nullptr, FALSE);
    events_.ScaleChanged();
}

void Win32Window::Show()
{
    ShowWindow(handle_, SW_SHOW);
    UpdateWindow(handle_);
}

bool Win32Window::IsVisible() const
{
    return IsWindowVisible(handle_) != 0;
}

Point Win32Window::Position() const
{
    RECT outer{};
    GetWindowRect(handle_, &outer);
    return scale_.FromScreen(Point{static_cast<int>(outer.left), static_cast<int>(outer.top)});
}

void Win32Window::MoveTo(Point position)
{
    const Point at = scale_.ToScreen(position);
    SetWindowPos(handle_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Minimize()
{
    ShowWindow(handle_, SW_MINIMIZE);
}

void Win32Window::Close()
{
    ShowWindow(handle_, SW_HIDE);
}

void Win32Window::SetPointer(PointerShape shape)
{
    if (shape == shape_) {
        return;
    }
    shape_ = shape;
    // Windows asks for the pointer (WM_SETCURSOR) before the move that changed the
    // hover: show the new one now if the pointer is over this window.
    POINT at{};
    if (GetCursorPos(&at) != 0 && WindowFromPoint(at) == handle_) {
        ShowPointer();
    }
}

bool Win32Window::BeginSystemMove(TMouseButton button)
{
    pointer_.RequestMove(button);
    return true;
}

int Win32Window::DragDistance() const
{
    return SystemPointerSettings().dragDistance;
}

void Win32Window::HandOverMove(Point pointer)
{
    // The system moves the window from where the pointer is when its loop
    // starts: the window catches up with the pointer first, so that it keeps
    // the press's offset, also where the button is up already.
    MoveTo(Position() + (pointer - pointer_.MoveOrigin()));
    if (!ButtonDown(handle_, pointer_.MoveButton())) {
        return; // released, its message still queued: the move is over
    }
    // The system's move loop runs inside SendMessage and returns on the release.
    ReleaseCapture();
    SendMessageW(handle_, WM_SYSCOMMAND, kMoveByCaption, 0);
}

} // namespace zimbalo
