// zimbalo-press-button CAPTION TEXT [SECONDS]: waits until a window whose caption
// begins with CAPTION shows an enabled button labelled TEXT (its "&" marks left out), prints
// what the window shows, and presses the button, as a click would. For the test
// that goes through the installer's pages; it reads the window through the
// window system, so the pointer and the keyboard focus play no part.
//
// Prints the text of every visible control of the window, one a line, in the
// order of the window's children; a check box's line starts with "[x] " when it
// is ticked and "[ ] " when not, and an edit or rich-edit control's text is
// printed whole (the installer's licence).
// Exits 0 when the button was pressed, 1 when it did not come up within SECONDS
// (default 30), 2 on wrong usage.

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring TextOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring WithoutMnemonic(std::wstring text)
{
    std::erase(text, L'&');
    return text;
}

bool IsCheckBox(HWND window)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK;
    return ClassOf(window) == L"Button" && (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX ||
                                            style == BS_3STATE || style == BS_AUTO3STATE);
}

struct Search {
    std::wstring caption;
    std::wstring text;
    HWND button = nullptr;
    std::string shown;
};

BOOL CALLBACK Visit(HWND child, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    if (IsWindowVisible(child) == FALSE) {
        return TRUE;
    }
    const std::wstring text = TextOf(child);
    if (text.empty()) {
        return TRUE;
    }
    if (IsCheckBox(child)) {
        const bool ticked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
        search.shown += ticked ? "[x] " : "[ ] ";
    }
    search.shown += zimbalo::Utf8FromWide(text) + "\n";
    if (ClassOf(child) == L"Button" && !IsCheckBox(child) && IsWindowEnabled(child) != FALSE &&
        WithoutMnemonic(text) == search.text) {
        search.button = child;
    }
    return TRUE;
}

// The visible top-level windows whose caption begins so (an installer has hidden
// ones too, and adds the page's own caption to its title).
BOOL CALLBACK VisitTopLevel(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    if (IsWindowVisible(window) != FALSE && TextOf(window).starts_with(search.caption)) {
        EnumChildWindows(window, &Visit, context);
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fputs("usage: zimbalo-press-button CAPTION TEXT [SECONDS]\n", stderr);
        return 2;
    }
    const std::wstring caption = zimbalo::WideFromUtf8(argv[1]);
    const int seconds = argc == 4 ? std::atoi(argv[3]) : 30;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    for (;;) {
        Search search;
        search.caption = caption;
        search.text = zimbalo::WideFromUtf8(argv[2]);
        EnumWindows(&VisitTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.button != nullptr) {
            std::fputs(search.shown.c_str(), stdout);
            std::fflush(stdout);
            // What a click on the button tells its dialog, posted: the dialog's
            // handling may open a modal loop of its own.
            PostMessageW(GetParent(search.button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(search.button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(search.button));
            return 0;
        }
        if (GetTickCount64() >= deadline) {
            std::fprintf(stderr, "zimbalo-press-button: no button \"%s\" in \"%s\"\n", argv[2],
                         argv[1]);
            std::fputs(search.shown.c_str(), stderr);
            return 1;
        }
        Sleep(100);
    }
}
