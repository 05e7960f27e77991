/*
 * Reads the system's mouse settings and the present state of a button, both afresh on every call.
 */
#include "platform/win32/SystemPointer.h"

#include <algorithm>

#include "platform/win32/Win32Api.h"

namespace zimbalo {

PointerSettings SystemPointerSettings()
{
    PointerSettings settings;
    settings.doubleClickTime = static_cast<PointerTime>(GetDoubleClickTime());
    // Half of the whole distance across is the reach to either side: a 4 by 4 rectangle gives 2.
    settings.doubleClickDistance =
        std::max(GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)) / 2;
    const int drag = std::max(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
    settings.dragDistance = drag > 0 ? drag : settings.dragDistance;
    return settings;
}

bool ButtonDown(HWND__* handle, TMouseButton button)
{
    MSG waiting{};
    if (PeekMessageW(&waiting, handle, WM_LBUTTONUP, WM_MBUTTONUP, PM_NOREMOVE) != 0) {
        return false; // a release (or a new press) is on its way: the press is over
    }
    // GetAsyncKeyState reports the physical buttons, while messages name the logical ones. With
    // the buttons swapped, a left press comes from the physical right button, so VK_RBUTTON is the
    // key to ask.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    int key = VK_MBUTTON;
    if (button == TMouseButton::mbLeft) {
        key = swapped ? VK_RBUTTON : VK_LBUTTON;
    } else if (button == TMouseButton::mbRight) {
        key = swapped ? VK_LBUTTON : VK_RBUTTON;
    }
    return (static_cast<unsigned short>(GetAsyncKeyState(key)) & 0x8000U) != 0;
}

} // namespace zimbalo
