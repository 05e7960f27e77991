// Zimbalo: a calculator for young children, on Win32. A window program (no
// console): MinGW's start-up calls main for it as for any other.

#include "app/Shell.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/win32/Win32Start.h"

int main()
{
    const auto platform = zimbalo::StartWin32Platform();
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
