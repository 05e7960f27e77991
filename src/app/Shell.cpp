/*
 * Builds the application with its main window and turns an exception on the way into a start-up
 * error. One path runs to an exit code; the other shows the window and gives the application to
 * the caller, who later returns it to be ended.
 */
#include "app/Shell.h"

#include "app/StartupError.h"
#include "app/ThrowSite.h"
#include "mainwindow/MainWindow.h"
#include "widgets/Application.h"

namespace zimbalo {

namespace {

void CreateMainWindow(TApplication& application, std::span<const std::uint8_t> definition)
{
    RegisterBrenvikClasses();
    application.Initialize();
    application.SetMainFormOnTaskBar(true);
    application.SetTitle("Zimbalo");
    application.CreateForm(Brenvik, definition);
}

// Call only from a catch block: elsewhere current_exception gives null.
void ReportStartupFailure()
{
    // Taken first, before later code can throw and replace it.
    const void* throwAddress = LastThrowAddress();
    Brenvik = nullptr;
    ShowStartupError(std::current_exception(), throwAddress);
}

} // namespace

int ZimbaloMain(std::span<const std::uint8_t> definition)
{
    try {
        TApplication application;
        CreateMainWindow(application, definition);
        const int exitCode = application.Run();
        Brenvik = nullptr;
        return exitCode;
    } catch (...) {
        ReportStartupFailure();
        return 1;
    }
}

std::unique_ptr<TApplication> ZimbaloStart(std::span<const std::uint8_t> definition)
{
    try {
        auto application = std::make_unique<TApplication>();
        CreateMainWindow(*application, definition);
        application->ShowMainForm();
        return application;
    } catch (...) {
        ReportStartupFailure();
        return nullptr;
    }
}

void ZimbaloEnd(std::unique_ptr<TApplication> application)
{
    // Cleared before the application is destroyed, so handlers running meanwhile find null.
    Brenvik = nullptr;
    application.reset();
}

} // namespace zimbalo
