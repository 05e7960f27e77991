#pragma once
// The pointer as Windows has it, for the pointer rules of the Win32 back end:
//   - SystemPointerSettings: the system's double-click time and rectangle (its
//     width and height are the whole distance across, centred on the first
//     press), and its drag distance (SM_CXDRAG and SM_CYDRAG count from the
//     press either way);
//   - ButtonDown: whether `button` of the press on `handle` is down now, not as
//     the messages handled so far say: a quick release may be waiting behind the
//     move that passed the drag distance. Looking into the queue also takes in
//     what the window system has sent meanwhile (under Wine, its X events).

#include "toolkit/Events.h"
#include "widgets/PointerRules.h"

struct HWND__;

namespace zimbalo {

PointerSettings SystemPointerSettings();
bool ButtonDown(HWND__* handle, TMouseButton button);

} // namespace zimbalo
