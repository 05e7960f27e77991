/*
 * Constructing the returned object installs the platform; destroying it installs null.
 */
#include "platform/win32/Win32Start.h"

#include "platform/win32/Win32Platform.h"

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartWin32Platform()
{
    return std::make_unique<InstalledWin32Platform>();
}

} // namespace zimbalo
