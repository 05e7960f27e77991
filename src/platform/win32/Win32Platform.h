#pragma once
// Win32Platform: the window toolkit's back end on the plain Win32 API and GDI
// (Platform.h), for Windows and Wine. One per process, made by the program's
// start (Win32Start.h) before anything else of the toolkit.
//
// It registers the forms' window class with the program icon MAINICON from the
// program's resources. Error boxes are MessageBox with the stop icon and one OK
// button (MB_OK | MB_ICONERROR), owned by the given window; with no owner the
// box is task-modal, so no window of the program takes input while it is up.
// The start-up box is task-modal too. The loop is GetMessage and
// DispatchMessage; Quit posts the quit message (WM_QUIT carries the exit code).
// Web addresses go to ShellExecuteA with the verb "open". Code is located with
// GetModuleHandleEx from an address.

#include "platform/win32/GdiText.h"
#include "widgets/Platform.h"

#include <optional>

struct HINSTANCE__;

namespace zimbalo {

class Win32Platform final : public Platform {
public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    std::unique_ptr<PlatformWindow> CreateWindow(WindowEvents& events) override;
    const TextEngine& Text() const override { return text_; }
    ScreenGeometry Screen() const override;
    Rgb Colour(SystemColour colour) const override;
    PlatformWindow* ActiveWindow() const override;

    void ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                      const std::string& text) override;
    void ShowStartupErrorBox(const std::string& caption, const std::string& text) override;

    int Run() override;
    void Quit(int exitCode) override;

    void OpenWebAddress(const std::string& address) override;
    CodeLocation Locate(const void* code) const override;

private:
    HINSTANCE__* instance_;
    GdiTextEngine text_;
    bool running_ = false;        // inside Run
    std::optional<int> quitCode_; // Quit before Run: Run ends at once
};

// Installs a Win32Platform for as long as it lives.
class InstalledWin32Platform final : public StartedPlatform {
public:
    InstalledWin32Platform() { InstallPlatform(&platform_); }
    ~InstalledWin32Platform() override { InstallPlatform(nullptr); }
    InstalledWin32Platform(const InstalledWin32Platform&) = delete;
    InstalledWin32Platform& operator=(const InstalledWin32Platform&) = delete;

private:
    Win32Platform platform_;
};

} // namespace zimbalo
