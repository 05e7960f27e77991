// Zimbalo: a calculator for young children, on Qt (the program for Wayland).

#include "app/Shell.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/qt/QtStart.h"

int main(int argc, char** argv)
{
    const auto platform = zimbalo::StartQtPlatform(argc, argv);
    if (!platform) {
        return 1;
    }
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
