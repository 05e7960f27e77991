#include "widgets/Platform.h"

#include "widgets/PlatformWindow.h"

#include <cstdio>
#include <cstdlib>

namespace zimbalo {

namespace {

Platform* installed = nullptr;

} // namespace

Platform& ThePlatform()
{
    if (installed == nullptr) {
        // A programming error, not a failure to report: there is nothing to show a box with.
        std::fputs("zimbalo: no window system back end installed\n", stderr);
        std::abort();
    }
    return *installed;
}

bool HasPlatform()
{
    return installed != nullptr;
}

void InstallPlatform(Platform* platform)
{
    installed = platform;
}

void PlatformWindow::ShowCentred()
{
    const ScreenGeometry screen = ThePlatform().Screen();
    ShowAt(CentredPosition(screen.primary, ClientSize(), screen.desktopTopLeft));
}

} // namespace zimbalo
