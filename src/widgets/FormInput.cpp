// The form's input: routing the mouse to its controls, hover, capture, following
// the pointer while the window moves without the window system, and keys.

#include "widgets/Control.h"
#include "widgets/Form.h"

namespace zimbalo {

namespace {

// Turns the window's events into calls on single controls, with positions counted from the
// control's own corner. Each event enters through a noexcept method that runs its routing inside
// Guarded. The routing methods share capture_, hover_ and following_, and update them before
// calling a control, because its handler may change them again.
constexpr TShiftState kButtons = ssLeft | ssRight | ssMiddle;

TShiftState ShiftOf(const MouseInput& input)
{
    return static_cast<TShiftState>(input.shift | (input.doubleClick ? ssDouble : 0));
}

} // namespace

void TForm::MouseDown(const MouseInput& input) noexcept
{
    Guarded([&] { RouteMouseDown(input); });
}

void TForm::MouseMove(const MouseInput& input) noexcept
{
    Guarded([&] { RouteMouseMove(input); });
}

void TForm::MouseUp(const MouseInput& input) noexcept
{
    Guarded([&] { RouteMouseUp(input); });
}

void TForm::MouseLeave() noexcept
{
    Guarded([this] {
        if (capture_ == nullptr) {
            SetHover(nullptr);
        }
    });
}

void TForm::KeyPress(char key) noexcept
{
    Guarded([&] {
        // Not read after the call, so a change the handler makes to it goes no further.
        char typed = key;
        OnKeyPress(this, typed);
    });
}

void TForm::SetHover(TControl* control)
{
    if (control == hover_) {
        return;
    }
    TControl* previous = hover_;
    // Set before the leave and enter calls, so a nested SetHover compares with the new control.
    hover_ = control;
    window_->SetPointer(control != nullptr && control->Cursor() == crHandPoint
                            ? PointerShape::Hand
                            : PointerShape::Arrow);
    if (previous != nullptr) {
        previous->MouseLeave();
    }
    // The leave handler may have moved the hover on (it shows a box, for one).
    if (control != nullptr && hover_ == control) {
        control->MouseEnter();
    }
}

void TForm::RouteMouseDown(const MouseInput& input)
{
    // Stored before the control is called, since its handler may start BeginSystemMove, which
    // reads both.
    pressScreen_ = input.screen;
    pressButton_ = input.button;
    TControl* target = capture_;
    if (target == nullptr) {
        SetHover(ControlAt(input.position));
        // Looked up again because the leave and enter handlers may have removed or moved controls.
        target = ControlAt(input.position);
        // Set ahead of MouseDown, so a handler that releases the capture is not overruled.
        capture_ = target;
    }
    if (target != nullptr) {
        target->MouseDown(input.button, ShiftOf(input), input.position.x - target->Left(),
                          input.position.y - target->Top());
    }
}

void TForm::RouteMouseMove(const MouseInput& input)
{
    if (follow_.Active()) {
        if (const auto to = follow_.Motion(input.screen, input.shift)) {
            window_->MoveTo(*to);
        }
        if (follow_.Active()) {
            return; // the move has the pointer, not the controls
        }
    }
    if (capture_ == nullptr) {
        SetHover(ControlAt(input.position));
    }
    TControl* target = capture_ != nullptr ? capture_ : hover_;
    if (target != nullptr) {
        target->MouseMove(ShiftOf(input), input.position.x - target->Left(),
                          input.position.y - target->Top());
    }
}

void TForm::RouteMouseUp(const MouseInput& input)
{
    const bool allUp = (input.shift & kButtons) == 0;
    if (allUp) {
        follow_.Stop();
    }
    TControl* target = capture_ != nullptr ? capture_ : ControlAt(input.position);
    if (allUp) {
        capture_ = nullptr; // hover is set right by the next move
    }
    if (target != nullptr) {
        target->MouseUp(input.button, ShiftOf(input), input.position.x - target->Left(),
                        input.position.y - target->Top());
    }
}

} // namespace zimbalo
