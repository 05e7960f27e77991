/*
 * Finds a window's DPI and turns it into a display scale. WindowDpi asks GetDpiForWindow first and
 * falls back to the screen's LOGPIXELSX, then to 96, so its result is never 0.
 */
#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Win32Api.h"

namespace zimbalo {

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

GetDpiForWindowCall FindGetDpiForWindow()
{
    // Takes no reference on the module, so there is none to give back.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // A function pointer of another type, as GetProcAddress hands out every one.
    return reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

unsigned SystemDpi()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 96;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

} // namespace

unsigned WindowDpi(HWND window)
{
    // Looked up once, on the first call; a null result is kept too, and later calls go straight to
    // SystemDpi.
    static const GetDpiForWindowCall getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    return SystemDpi();
}

DisplayScale WindowScale(HWND window)
{
    return DisplayScale::FromDpi(WindowDpi(window));
}

} // namespace zimbalo
