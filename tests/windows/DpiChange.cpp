// zimbalo-dpi-change DPI LEFT TOP: sends the program's window (class
// ZimbaloForm) the WM_DPICHANGED that Windows sends when the window moves to a
// monitor of DPI, or the setting changes, with the suggested rectangle at
// (LEFT, TOP) of the window's size at that DPI. Wine never sends it on its own.
// The rectangle is written into the program's own memory, where Windows puts it:
// a message's pointer is not carried from one process to another.
// Exits 0 once the window has handled it, 1 when there is no such window, 2 on
// wrong usage.

#include "platform/win32/Win32Api.h"
#include "widgets/DisplayScale.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: zimbalo-dpi-change DPI LEFT TOP\n", stderr);
        return 2;
    }
    const int dpi = std::atoi(argv[1]);
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    HWND window = FindWindowW(L"ZimbaloForm", nullptr);
    if (window == nullptr || dpi <= 0) {
        std::fputs("zimbalo-dpi-change: no window of class ZimbaloForm\n", stderr);
        return 1;
    }
    const zimbalo::Size size =
        zimbalo::DisplayScale::FromDpi(dpi).ToScreen(zimbalo::Size{430, 561});
    const RECT suggested{left, top, left + size.width, top + size.height};
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    void* there = process != nullptr ? VirtualAllocEx(process, nullptr, sizeof suggested,
                                                      MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                                     : nullptr;
    if (there == nullptr ||
        WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr) == 0) {
        std::fputs("zimbalo-dpi-change: cannot write into the program's memory\n", stderr);
        return 1;
    }
    constexpr UINT kDpiChanged = 0x02E0;
    SendMessageW(window, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there));
    VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
