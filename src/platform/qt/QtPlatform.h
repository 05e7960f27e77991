#pragma once
// QtPlatform: the window toolkit's back end on Qt 6 Widgets (Platform.h), for X11
// (xcb), Wayland and Qt's offscreen platform. Made after the QApplication, which
// it leaves to its maker; it gives the application the program's names
// (application "zimbalo", desktop file "zimbalo", no display name, which make
// the window class) and the program icon decoded at build time (ProgramIcon.h).
//
// Error boxes are QMessageBox with the critical icon and one OK button; the
// start-up box is modal for the whole program. Web addresses go to
// QDesktopServices. Code is located with dladdr.

#include "platform/qt/QtText.h"
#include "widgets/Platform.h"

#include <optional>

class QApplication;

namespace zimbalo {

class QtPlatform final : public Platform {
public:
    explicit QtPlatform(QApplication& application);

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
    QtTextEngine text_;
    bool running_ = false;        // inside Run
    std::optional<int> quitCode_; // Quit before Run: Run ends at once
};

// Installs a QtPlatform for as long as it lives.
class InstalledQtPlatform final : public StartedPlatform {
public:
    explicit InstalledQtPlatform(QApplication& application) : platform_(application)
    {
        InstallPlatform(&platform_);
    }
    ~InstalledQtPlatform() override { InstallPlatform(nullptr); }
    InstalledQtPlatform(const InstalledQtPlatform&) = delete;
    InstalledQtPlatform& operator=(const InstalledQtPlatform&) = delete;

private:
    QtPlatform platform_;
};

} // namespace zimbalo
