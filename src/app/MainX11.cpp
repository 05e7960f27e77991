// Zimbalo: a calculator for young children, on X11; a Wayland session is handed
// to the program on Qt before anything is opened, or served by the native
// Wayland back end where asked for (NativeStart.h).

#include "app/NativeStart.h"
#include "app/Shell.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"

int main(int /*argc*/, char** argv)
{
    const auto platform = zimbalo::StartNativePlatform(argv);
    if (!platform) {
        return 1;
    }
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
