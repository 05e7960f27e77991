/*
 * Connects the toolkit to the process-wide parts of Win32: window creation, screen data, message
 * boxes, the message loop and module lookup. The constructor registers the window class that
 * CreateWindow's windows are made from, and those windows share this object's text engine. Run and
 * Quit cooperate through running_ and quitCode_, so a request to end made before the loop starts
 * is kept until Run.
 */
#include "platform/win32/Win32Platform.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Window.h"

#include "platform/win32/Win32Api.h"

#include <shellapi.h>

namespace zimbalo {

namespace {

HICON ProgramIcon(HINSTANCE instance, int size)
{
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

std::string FileName(const std::wstring& path)
{
    // Either separator counts: "C:\dir/a.exe" gives "a.exe", and a path without one is returned
    // whole.
    const std::size_t slash = path.find_last_of(L"\\/");
    return Utf8FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::wstring ModulePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A full copy reports its length without the terminator, so it is below the buffer size; a
        // cut one reports the size itself. From 260 characters the buffer grows to 520, then 1040.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2); // cut short: try a longer buffer
    }
}

HWND HandleOf(PlatformWindow* window)
{
    // A null pointer or a window of another back end gives a null handle, which ShowErrorBox
    // treats as no owner.
    auto* ours = dynamic_cast<Win32Window*>(window);
    return ours != nullptr ? ours->Handle() : nullptr;
}

} // namespace

Win32Platform::Win32Platform() : instance_(GetModuleHandleW(nullptr))
{
    Win32Window::RegisterWindowClass(instance_, ProgramIcon(instance_, GetSystemMetrics(SM_CXICON)),
                                     ProgramIcon(instance_, GetSystemMetrics(SM_CXSMICON)));
}

Win32Platform::~Win32Platform() = default;

// The window keeps references to events and to text_, so both must outlive it. Its constructor
// throws if Windows makes no window.
std::unique_ptr<PlatformWindow> Win32Platform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<Win32Window>(events, text_, instance_);
}

ScreenGeometry Win32Platform::Screen() const
{
    // The first part is the primary screen, whose corner is the origin; the second is the corner
    // of the whole desktop, negative when a monitor stands to the left or above.
    return {{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
            {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)}};
}

Rgb Win32Platform::Colour(SystemColour colour) const
{
    const COLORREF value =
        GetSysColor(colour == SystemColour::Highlight3D ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    // COLORREF holds red in its lowest byte, so the channels are taken apart and packed again in
    // the toolkit's own order.
    return MakeRgb(GetRValue(value), GetGValue(value), GetBValue(value));
}

PlatformWindow* Win32Platform::ActiveWindow() const
{
    // Null when this thread has no active window, or when the active one is not of the forms'
    // class, such as a message box.
    return Win32Window::FromHandle(GetActiveWindow());
}

void Win32Platform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                                 const std::string& text)
{
    // A window holding the mouse would take the clicks meant for the box.
    ReleaseCapture();
    const HWND ownerHandle = HandleOf(owner);
    const UINT modality = ownerHandle != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(ownerHandle, WideFromUtf8(text).c_str(), WideFromLatin1(caption).c_str(),
                MB_OK | MB_ICONERROR | modality);
}

void Win32Platform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromLatin1(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

int Win32Platform::Run()
{
    if (quitCode_) {
        return *quitCode_; // ended before it began
    }
    running_ = true;
    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    running_ = false;
    return static_cast<int>(message.wParam);
}

void Win32Platform::Quit(int exitCode)
{
    // Outside the loop the quit message would end the next modal loop instead
    // (an error box would close unanswered): the request waits for Run.
    if (running_) {
        PostQuitMessage(exitCode);
    } else {
        quitCode_ = exitCode;
    }
}

void Win32Platform::OpenWebAddress(const std::string& address)
{
    // What the shell answers is of no concern: without a browser nothing happens.
    ShellExecuteA(nullptr, "open", address.c_str(), "", "", SW_SHOW);
}

CodeLocation Win32Platform::Locate(const void* code) const
{
    HMODULE module = nullptr;
    if (code != nullptr && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                              static_cast<LPCWSTR>(code), &module) != 0) {
        // A module handle is its load address, so the difference is an offset that holds wherever
        // the module was loaded: code at 0x401234 in a module at 0x400000 gives 0x1234. The
        // reference count was left unchanged, so there is nothing to free.
        return {FileName(ModulePath(module)),
                reinterpret_cast<std::uintptr_t>(code) - reinterpret_cast<std::uintptr_t>(module)};
    }
    // For null, or an address in no module, the answer is the program's own file name with offset
    // 0.
    return {FileName(ModulePath(nullptr)), 0};
}

} // namespace zimbalo
