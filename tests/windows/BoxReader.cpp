// zimbalo-box-reader CAPTION [SECONDS]: waits for a message box captioned
// CAPTION to be shown and tells what it says, for the tests that drive the real
// program under Wine. It reads the box through the window system, not from its
// pixels: Wine draws a trailing full stop off the edge of the text.
//
// Prints, one a line:
//   text=<the message, UTF-8, with \r and \n written as \r and \n>
//   icon=<stop | other | none>
//   buttons=<how many buttons>
//   ok=<x>,<y>              the OK button's centre on the screen
//   owner=<the window class of the box's owner, or none>
// Exits 0 when the box was found, 1 when none came up within SECONDS (default
// 10), 2 on wrong usage.

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Contents {
    int buttons = 0;
    bool icon = false;
    bool stopIcon = false;
};

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Icon handles are the box's process's own, so the stop icon is told by how it
// looks: the control's pixels on the screen against the stop icon drawn here on
// the same ground.
bool ShowsStopIcon(HWND control)
{
    RECT area{};
    GetWindowRect(control, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    void* shownBits = nullptr;
    void* ownBits = nullptr;
    HBITMAP shown = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &shownBits, nullptr, 0);
    HBITMAP own = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &ownBits, nullptr, 0);
    bool same = false;
    if (screen != nullptr && dc != nullptr && shown != nullptr && own != nullptr) {
        const HGDIOBJ previous = SelectObject(dc, shown);
        BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        SelectObject(dc, own);
        BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        const auto* ground = static_cast<const std::uint32_t*>(shownBits);
        const RECT all{0, 0, width, height};
        HBRUSH brush =
            CreateSolidBrush(RGB(ground[0] >> 16 & 0xFF, ground[0] >> 8 & 0xFF, ground[0] & 0xFF));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(32513)), 0, 0, 0, nullptr,
                   DI_NORMAL); // IDI_HAND
        GdiFlush();
        const auto* mine = static_cast<const std::uint32_t*>(ownBits);
        same = true;
        for (int i = 0; i < width * height; ++i) {
            same = same && (ground[i] & 0xFFFFFFu) == (mine[i] & 0xFFFFFFu);
        }
        SelectObject(dc, previous);
    }
    for (HBITMAP bitmap : {shown, own}) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    if (dc != nullptr) {
        DeleteDC(dc);
    }
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return same;
}

BOOL CALLBACK Look(HWND child, LPARAM into)
{
    auto& contents = *reinterpret_cast<Contents*>(into);
    const std::wstring kind = ClassOf(child);
    if (kind == L"Button") {
        ++contents.buttons;
    } else if (kind == L"Static" &&
               (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        contents.icon = true;
        contents.stopIcon = contents.stopIcon || ShowsStopIcon(child);
    }
    return TRUE;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zimbalo-box-reader CAPTION [SECONDS]\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY); // lines end in \n alone, as the scripts read them
    const std::wstring caption = zimbalo::WideFromUtf8(argv[1]);
    const double seconds = argc == 3 ? std::atof(argv[2]) : 10.0;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    HWND box = nullptr;
    for (;;) {
        box = FindWindowW(L"#32770", caption.c_str());
        if (box != nullptr && IsWindowVisible(box)) {
            break;
        }
        if (GetTickCount64() >= deadline) {
            std::fprintf(stderr, "zimbalo-box-reader: no box captioned %s\n", argv[1]);
            return 1;
        }
        Sleep(20);
    }

    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    Contents contents;
    EnumChildWindows(box, &Look, reinterpret_cast<LPARAM>(&contents));
    POINT ok{-1, -1};
    RECT button{};
    if (GetWindowRect(GetDlgItem(box, IDOK), &button) != 0) {
        ok = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    }
    const HWND owner = GetWindow(box, GW_OWNER);

    std::printf("text=%s\n", Escaped(zimbalo::Utf8FromWide(text)).c_str());
    std::printf("icon=%s\n", contents.stopIcon ? "stop" : contents.icon ? "other" : "none");
    std::printf("buttons=%d\n", contents.buttons);
    std::printf("ok=%ld,%ld\n", static_cast<long>(ok.x), static_cast<long>(ok.y));
    std::printf("owner=%s\n",
                owner != nullptr ? zimbalo::Utf8FromWide(ClassOf(owner)).c_str() : "none");
    return 0;
}
