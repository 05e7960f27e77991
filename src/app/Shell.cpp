#include "app/Shell.h"

#include "app/StartupError.h"
#include "app/ThrowSite.h"
#include "mainwindow/MainWindow.h"
#include "widgets/Application.h"

namespace zimbalo {

int ZimbaloMain(std::span<const std::uint8_t> definition)
{
    try {
        RegisterBrenvikClasses();
        TApplication application;
        application.Initialize();
        application.SetMainFormOnTaskBar(true);
        application.SetTitle("Zimbalo");
        application.CreateForm(Brenvik, definition);
        const int exitCode = application.Run();
        Brenvik = nullptr;
        return exitCode;
    } catch (...) {
        const void* throwAddress = LastThrowAddress();
        Brenvik = nullptr;
        ShowStartupError(std::current_exception(), throwAddress);
        return 1;
    }
}

} // namespace zimbalo
