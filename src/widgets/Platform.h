#pragma once
// Platform: what the window toolkit needs from the window system besides the
// windows themselves. One back end object per process, installed before the
// first form is made (InstallPlatform) and removed before it is destroyed.
//
// ShowErrorBox is modal: it returns when the box has been answered, and the
// program's windows take no input while it is up (painting goes on). Its owner
// is `owner`, or none. Run dispatches events until Quit; Quit may be called from
// any handler and ends Run with `exitCode` once the handler has returned. Quit
// outside Run ends no modal loop (an error box still waits for its answer): the
// next Run returns `exitCode` at once.
// OpenWebAddress hands the address to the desktop's browser and does not wait;
// whether a browser took it is not reported.

#include "widgets/Picture.h"
#include "widgets/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zimbalo {

class PlatformWindow;
class WindowEvents;

enum class SystemColour { Highlight3D, Shadow3D };

struct ScreenGeometry {
    Rect primary;         // the primary screen
    Point desktopTopLeft; // the top-left corner of the whole desktop
};

// Where a piece of code lies: the file name of the module (program or library)
// and the offset from the module's start.
struct CodeLocation {
    std::string module;
    std::uintptr_t offset = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::unique_ptr<PlatformWindow> CreateWindow(WindowEvents& events) = 0;
    virtual const TextEngine& Text() const = 0;
    virtual ScreenGeometry Screen() const = 0;
    virtual Rgb Colour(SystemColour colour) const = 0;
    // The window of this program that has the focus, or null.
    virtual PlatformWindow* ActiveWindow() const = 0;

    // The error box: `text` under `caption`, the stop icon and one OK button.
    virtual void ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                              const std::string& text) = 0;
    // The same box for a failure before any window is up: modal for the whole program.
    virtual void ShowStartupErrorBox(const std::string& caption, const std::string& text) = 0;

    virtual int Run() = 0;
    virtual void Quit(int exitCode) = 0;

    virtual void OpenWebAddress(const std::string& address) = 0;
    // The module holding `code`; the program's own file with offset 0 when `code`
    // is null or lies in no module known.
    virtual CodeLocation Locate(const void* code) const = 0;
};

// The installed back end; using it with none installed is a programming error.
Platform& ThePlatform();
bool HasPlatform();
// Installs `platform` (null removes it); the caller keeps ownership.
void InstallPlatform(Platform* platform);

// What a back end's start function (StartX11Platform, StartQtPlatform,
// StartWin32Platform) hands a program's entry: the back end, installed for as
// long as this lives.
class StartedPlatform {
public:
    StartedPlatform() = default;
    virtual ~StartedPlatform() = default;
    StartedPlatform(const StartedPlatform&) = delete;
    StartedPlatform& operator=(const StartedPlatform&) = delete;
};

} // namespace zimbalo
