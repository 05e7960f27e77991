// zimbalo-end-session: asks the running Zimbalo to close as Windows' Restart
// Manager does when an installer must replace it: WM_QUERYENDSESSION with
// ENDSESSION_CLOSEAPP, then, if the program agreed, WM_ENDSESSION with the same
// flag. Prints the program's answer ("answer=1" agrees). Waits up to 10 s for
// the window of class "ZimbaloForm" to be there.
//
// Exit codes: 0 the program agreed and was told; 1 it refused; 2 no window.

#include <cstdio>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

int main()
{
    HWND window = nullptr;
    for (int i = 0; i < 200 && window == nullptr; ++i) {
        window = FindWindowW(L"ZimbaloForm", nullptr);
        if (window == nullptr) {
            Sleep(50);
        }
    }
    if (window == nullptr) {
        std::puts("no window of class ZimbaloForm");
        return 2;
    }
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG,
                            10000, &answer) == 0) {
        std::puts("no answer to WM_QUERYENDSESSION");
        return 1;
    }
    std::printf("answer=%d\n", answer != 0 ? 1 : 0);
    if (answer == 0) {
        return 1;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 10000,
                        &ignored);
    return 0;
}
