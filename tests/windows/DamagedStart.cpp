// The program's own entry sequence on the Win32 back end given a window
// definition cut short, as a program of its own: the start-up failure path
// shows "Application Error" and ends the process with exit code 1.

#include "app/Shell.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32Api.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/)
{
    const zimbalo::InstalledWin32Platform platform;
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition().first(200));
}
