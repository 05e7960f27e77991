// The functions the page's script calls (page/zimbalo-page.js), exported from
// the module by name. Each event is handed on and what it invalidated painted
// before the call returns, so the page shows it in the same frame.
#include "platform/web/FineData.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebWindow.h"
#include "widgets/Application.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Label.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zimbalo {

namespace {

// The page's buttons (MouseEvent.button) and held buttons (MouseEvent.buttons).
TMouseButton ButtonOf(int button)
{
    return button == 2   ? TMouseButton::mbRight
           : button == 1 ? TMouseButton::mbMiddle
                         : TMouseButton::mbLeft;
}

TShiftState HeldOf(int buttons)
{
    TShiftState held = 0;
    held |= (buttons & 1) != 0 ? ssLeft : 0;
    held |= (buttons & 2) != 0 ? ssRight : 0;
    held |= (buttons & 4) != 0 ? ssMiddle : 0;
    return held;
}

void PaintPending()
{
    if (WebWindow* window = ThePage().Window()) {
        window->PaintPending();
    }
}

std::string controls;
std::vector<std::uint8_t> fineFile;

} // namespace

} // namespace zimbalo

// The names are the page script's; kept in C so that they stay as written.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

void zimbalo_web_pointer(int kind, int button, int x, int y, double time, int buttons)
{
    using namespace zimbalo;
    WebWindow* window = ThePage().Window();
    const auto pointer = static_cast<PagePointer>(kind);
    if (window == nullptr || (!ThePage().TakesInput() && pointer != PagePointer::Leave)) {
        return;
    }
    // Milliseconds modulo 2^32, as PointerRules compares them.
    const auto stamp = static_cast<PointerTime>(static_cast<std::uint64_t>(time));
    window->Pointer(pointer, ButtonOf(button), {x, y}, stamp, HeldOf(buttons));
    PaintPending();
}

void zimbalo_web_ratio(double ratio)
{
    if (zimbalo::WebWindow* window = zimbalo::ThePage().Window()) {
        window->RatioChanged(ratio);
    }
    zimbalo::PaintPending();
}

// Room for the page to put zimbalo-fine.bin in, `size` bytes, before the
// program starts as well; the file is taken from there by zimbalo_web_fine_given.
std::uint8_t* zimbalo_web_fine_room(int size)
{
    zimbalo::fineFile.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
    return zimbalo::fineFile.data();
}

// The file is in its room: the fine data's rooms are filled from it (FineData.h)
// and the window draws at the page's ratio from now on. 1 when it did, 0 when
// the file did not fill them: the window stays at 1.
int zimbalo_web_fine_given(double ratio)
{
    const bool filled = zimbalo::FillFineRooms(zimbalo::fineFile);
    std::vector<std::uint8_t>().swap(zimbalo::fineFile);
    if (filled && zimbalo::PageInstalled()) {
        zimbalo_web_ratio(ratio);
    }
    return filled ? 1 : 0;
}

void zimbalo_web_page_resized()
{
    if (zimbalo::WebWindow* window = zimbalo::ThePage().Window()) {
        window->PageResized();
    }
}

void zimbalo_web_restore()
{
    if (zimbalo::WebWindow* window = zimbalo::ThePage().Window()) {
        window->Restored();
    }
    zimbalo::PaintPending();
}

void zimbalo_web_box_answered()
{
    zimbalo::ThePage().BoxAnswered();
    zimbalo::PaintPending();
}

void zimbalo_web_start()
{
    zimbalo::ThePage().Start();
}

void zimbalo_web_end()
{
    zimbalo::ThePage().End();
}

// The main window's controls, one a line: name, left, top, width, height (window
// pixels), 1 when a click on it does something, and a label's text; the page
// names its buttons and its live region from them.
const char* zimbalo_web_controls()
{
    using namespace zimbalo;
    controls.clear();
    const TForm* form = Application != nullptr ? Application->MainForm() : nullptr;
    if (form == nullptr) {
        return controls.c_str();
    }
    for (const TControl* control : form->Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control);
        controls += control->Name() + '\t' + std::to_string(control->Left()) + '\t' +
                    std::to_string(control->Top()) + '\t' + std::to_string(control->Width()) +
                    '\t' + std::to_string(control->Height()) + '\t' +
                    (control->OnClick ? "1" : "0") + '\t' +
                    (label != nullptr ? label->Caption() : std::string()) + '\n';
    }
    return controls.c_str();
}
} // extern "C"
// NOLINTEND(readability-identifier-naming)
