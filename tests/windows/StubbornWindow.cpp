// zimbalo-stubborn-window: a stand-in for a Zimbalo that does not close when
// asked. Its window has Zimbalo's class, "ZimbaloForm", so that the installers'
// closing of a running copy finds it, and it ignores WM_CLOSE: only ending its
// process takes it away. Titled "Zimbalo stand-in"; ends with exit code 0 if it
// ever gets a quit message.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        return 0; // asked to close: stays
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZimbaloForm";
    if (RegisterClassExW(&windowClass) == 0) {
        return 1;
    }
    HWND window =
        CreateWindowExW(WS_EX_APPWINDOW, L"ZimbaloForm", L"Zimbalo stand-in", WS_POPUP, 100, 100,
                        200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
