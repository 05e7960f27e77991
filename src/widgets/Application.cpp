#include "widgets/Application.h"

#include "toolkit/Exception.h"

#include <QApplication>
#include <QMessageBox>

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
        delete Components(ComponentCount() - 1);
    }
    if (Application == this) {
        Application = nullptr;
    }
}

int TApplication::Run()
{
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    return QApplication::exec();
}

void TApplication::Minimize()
{
    if (mainForm_ != nullptr) {
        mainForm_->showMinimized();
    }
}

std::string FailureMessage(std::exception_ptr failure)
{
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
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace zimbalo
