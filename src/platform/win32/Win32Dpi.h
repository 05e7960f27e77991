#pragma once
// The scale of a window on Windows: its DPI / 96 as a quarter step
// (DisplayScale.h). The program declares itself per-monitor DPI aware in its
// manifest (src/app/Zimbalo.manifest), so Windows stretches nothing and tells
// each window its monitor's DPI: GetDpiForWindow, looked up by name in
// user32.dll because Windows before 10 (1607) lacks it; there the system's DPI
// (LOGPIXELSX of the screen), which the older dpiAware setting gives.

#include "widgets/DisplayScale.h"

struct HWND__;

namespace zimbalo {

// The DPI of `window`, or the system's where the call is missing or answers 0.
unsigned WindowDpi(HWND__* window);
DisplayScale WindowScale(HWND__* window);

// The new DPI that WM_DPICHANGED carries in its wParam (the same for x and y).
inline unsigned DpiOfChange(unsigned long long wParam)
{
    return static_cast<unsigned>(wParam & 0xFFFF);
}

} // namespace zimbalo
