// Zimbalo: a calculator for young children, on X11 and on Wayland, each
// through a back end of its own (NativeStart.h).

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
