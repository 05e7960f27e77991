#pragma once
// WaylandPlatform: the window toolkit's back end on Wayland (Platform.h), with
// no toolkit and no font loaded: windows drawn in software into shared memory
// (WaylandWindow.h), our own error box (WaylandErrorBox.h).
//
// It takes over an open connection and closes it when it goes. Run blocks
// reading the compositor's events, so the program uses no processor and is
// never woken at rest; input is handed to the windows once libwayland has
// returned, then what changed is drawn. A connection that fails ends the
// program: a message on standard error, exit code 1.
//
// Web addresses go to xdg-open, started without a shell and not waited for,
// with an xdg-activation token for the window that was clicked where the
// compositor offers xdg_activation_v1 (XDG_ACTIVATION_TOKEN), so that the
// browser may come to the front. Wayland tells clients nothing of positions:
// the screen is the first output's size at the origin.

#include "glyphs/GlyphText.h"
#include "platform/native/ChildProcesses.h"
#include "platform/wayland/WaylandConnection.h"
#include "widgets/Platform.h"

#include <optional>
#include <vector>

namespace zimbalo {

class WaylandErrorBox;
class WaylandWindow;

class WaylandPlatform final : public Platform {
public:
    explicit WaylandPlatform(wl_display* display);
    ~WaylandPlatform() override;
    WaylandPlatform(const WaylandPlatform&) = delete;
    WaylandPlatform& operator=(const WaylandPlatform&) = delete;

    // Empty when the compositor offers what the back end needs, else what is missing.
    std::string Missing() const { return connection_.Missing(); }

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

    WaylandConnection& Connection() { return connection_; }
    void Add(WaylandSurfaceOwner& owner);
    void Remove(WaylandSurfaceOwner& owner);

private:
    // One round of the loop: input handed out, what changed drawn, then a wait
    // for the compositor.
    void Turn();
    void HandInput();
    void PaintPending();
    void RunBox(WaylandWindow* owner, const std::string& caption, const std::string& text);
    // An activation token for the last input on `surface`, or "".
    std::string ActivationToken(wl_surface* surface);

    WaylandConnection connection_; // first made, last gone
    GlyphTextEngine text_;
    std::vector<WaylandSurfaceOwner*> owners_;
    WaylandErrorBox* box_ = nullptr; // the error box up, which alone takes input
    ChildProcesses children_;

    bool running_ = false;
    std::optional<int> exitCode_;
    std::optional<int> quitBefore_;
};

// Installs a WaylandPlatform for as long as it lives.
class InstalledWaylandPlatform final : public StartedPlatform {
public:
    explicit InstalledWaylandPlatform(wl_display* display) : platform_(display)
    {
        InstallPlatform(&platform_);
    }
    ~InstalledWaylandPlatform() override { InstallPlatform(nullptr); }
    InstalledWaylandPlatform(const InstalledWaylandPlatform&) = delete;
    InstalledWaylandPlatform& operator=(const InstalledWaylandPlatform&) = delete;

    WaylandPlatform& Platform() { return platform_; }

private:
    WaylandPlatform platform_;
};

} // namespace zimbalo
