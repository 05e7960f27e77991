// The catch around the handling of every event of the form: what escapes a
// handler is reported and the form goes on.

#include "widgets/Application.h"
#include "widgets/Control.h"
#include "widgets/Form.h"

namespace zimbalo {

void TForm::Guarded(const std::function<void()>& handling) noexcept
{
    try {
        handling();
    } catch (...) {
        HandleFailure(std::current_exception());
    }
    try {
        if (shapeDirty_) {
            UpdateShape();
        }
    } catch (...) {
        HandleFailure(std::current_exception());
    }
}

void TForm::HandleFailure(std::exception_ptr failure) noexcept
{
    // A pressed control lets go, as it would when the window system cancels a mode.
    if (capture_ != nullptr) {
        TControl* control = capture_;
        capture_ = nullptr;
        try {
            control->CancelMode();
        } catch (...) {
            // CancelMode only redraws; a failure there changes nothing to report.
        }
    }
    follow_.Stop();
    try {
        ReportFailure(std::move(failure));
    } catch (...) {
        // The box itself failed (no memory left for its text): nothing more can be shown.
    }
}

} // namespace zimbalo
