// Zimbalo: a calculator for young children, on X11; a Wayland session is handed
// to the program on Qt before anything is opened (X11Start.h).

#include "app/Shell.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/x11/X11Start.h"

int main(int /*argc*/, char** argv)
{
    const auto platform = zimbalo::StartX11Platform(argv);
    if (!platform) {
        return 1;
    }
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
