// zimbalo-close-running: closes every running Zimbalo, so that an installer can
// replace or remove its files and leave nothing of it running.
//
//   zimbalo-close-running [--end]
//
// Zimbalo's windows are the top-level windows of class "ZimbaloForm" (the class
// the Win32 back end registers, src/platform/win32/Win32Window.cpp). Each is
// asked to close as the window system's close does (WM_CLOSE, posted, so that a
// copy that does not answer cannot hold this program up), and the processes that
// own them are given 5 seconds to end. With --end, those still running then are
// ended (TerminateProcess) and waited for. Zimbalo keeps no settings or files,
// so ending it loses nothing but the sum on its display.
//
// Exit codes: 0 no copy is running any more; 1 a copy is still running (without
// --end: the installer asks the user to close it); 2 wrong arguments; 3 a copy
// could not be ended.

#include <cstring>
#include <cwchar>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

constexpr wchar_t kWindowClass[] = L"ZimbaloForm";
constexpr DWORD kCloseTimeoutMs = 5000;
constexpr DWORD kEndTimeoutMs = 5000;

struct Copy {
    DWORD processId;
    HANDLE process; // null when it could not be opened: then its window is watched
    HWND window;
};

struct Found {
    std::vector<HWND> windows;
    std::vector<Copy> copies;
};

bool Known(const std::vector<Copy>& copies, DWORD processId)
{
    for (const Copy& copy : copies) {
        if (copy.processId == processId) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK Collect(HWND window, LPARAM context)
{
    auto& found = *reinterpret_cast<Found*>(context);
    wchar_t name[32] = {};
    if (GetClassNameW(window, name, 32) == 0 || std::wcscmp(name, kWindowClass) != 0) {
        return TRUE;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0 || processId == GetCurrentProcessId()) {
        return TRUE;
    }
    found.windows.push_back(window);
    if (!Known(found.copies, processId)) {
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
        found.copies.push_back({processId, process, window});
    }
    return TRUE;
}

// Waits until every copy has ended or `timeoutMs` has passed; true if all ended.
bool WaitForEnd(const std::vector<Copy>& copies, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (const Copy& copy : copies) {
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
            if (copy.process != nullptr) {
                if (WaitForSingleObject(copy.process, left) != WAIT_OBJECT_0) {
                    return false;
                }
                break;
            }
            // Not ours to open (it may be ending already): ended when its window is gone.
            if (IsWindow(copy.window) == FALSE) {
                break;
            }
            if (left == 0) {
                return false;
            }
            Sleep(50);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool end = argc == 2 && std::strcmp(argv[1], "--end") == 0;
    if (argc > 2 || (argc == 2 && !end)) {
        return 2;
    }
    Found found;
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&found));
    for (HWND window : found.windows) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    int status = 0;
    if (!WaitForEnd(found.copies, kCloseTimeoutMs)) {
        if (end) {
            for (const Copy& copy : found.copies) {
                if (copy.process != nullptr) {
                    TerminateProcess(copy.process, 1);
                }
            }
            status = WaitForEnd(found.copies, kEndTimeoutMs) ? 0 : 3;
        } else {
            status = 1;
        }
    }
    for (const Copy& copy : found.copies) {
        if (copy.process != nullptr) {
            CloseHandle(copy.process);
        }
    }
    return status;
}
