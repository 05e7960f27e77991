// Zimbalo: a calculator for young children, on Win32. A window program (no
// console): MinGW's start-up calls main for it as for any other.

#include "app/Shell.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/win32/Win32Start.h"

int main()
{
    const auto platform = zimbalo::StartWin32Platform();
    // Drawn from on a monitor of more than 96 DPI (the program is DPI aware).
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
