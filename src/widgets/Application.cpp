#include "widgets/Application.h"

#include "base/Exception.h"
#include "widgets/Platform.h"

namespace zimbalo {

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
    // Forms go first, while the application is still there for their handlers.
    while (ComponentCount() > 0) {
        // The count is read afresh on each pass, so the loop ends only because a freed component
        // leaves its owner's list.
        delete Components(ComponentCount() - 1);
    }
    if (Application == this) {
        Application = nullptr;
    }
}

int TApplication::Run()
{
    ShowMainForm();
    return ThePlatform().Run();
}

void TApplication::ShowMainForm()
{
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
}

void TApplication::Minimize()
{
    if (mainForm_ != nullptr) {
        mainForm_->Window().Minimize();
    }
}

void TApplication::Terminate()
{
    ThePlatform().Quit(0);
}

std::string FailureMessage(std::exception_ptr failure)
{
    // Rethrowing recovers the exception's type, so `failure` must not be null.
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown failure";
    }
}

void ReportFailure(std::exception_ptr failure)
{
    const std::string title = Application != nullptr ? Application->Title() : std::string();
    const std::string text = WithClosingPeriod(FailureMessage(std::move(failure)));
    Platform& platform = ThePlatform();
    platform.ShowErrorBox(platform.ActiveWindow(), title, text);
}

} // namespace zimbalo
