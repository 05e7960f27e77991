// Zimbalo: a calculator for young children, on Win32.

#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32Api.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/)
{
    const zimbalo::InstalledWin32Platform platform;
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
