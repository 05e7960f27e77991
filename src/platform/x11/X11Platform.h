#pragma once
// X11Platform: the window toolkit's back end on X11 through XCB (Platform.h),
// with the Shape extension for the window's shape and MIT-SHM for its pixels
// where the server has them; no toolkit and no font loaded.
//
// It takes over an open connection and closes it when it goes. Events are read
// blocking, so the program uses no processor and is never woken at rest;
// windows paint what was invalidated once no event is waiting. A connection
// that breaks, or a window of ours that another program destroys, ends the
// program: a message on standard error, exit code 1.
//
// The display scale (DeviceScale.h) is read at the start and again whenever the
// X resources change (a PropertyNotify of the root's RESOURCE_MANAGER, as a
// desktop's settings write a new Xft.dpi): every window then takes the new
// scale. Windows convert their positions, sizes and the pointer's by it. Error boxes
// are RunErrorBox's (ErrorBox.h): while one is up the program's windows paint
// and drop their input. Web addresses go to xdg-open, started without a shell
// and not waited for. Code is located with dladdr.

#include "glyphs/GlyphText.h"
#include "platform/native/ChildProcesses.h"
#include "platform/x11/X11Connection.h"
#include "widgets/Platform.h"
#include "widgets/PointerRules.h"

#include <xcb/xcb.h>

#include <array>
#include <optional>
#include <vector>

namespace zimbalo {

class X11Window;

class X11Platform final : public Platform {
public:
    X11Platform(xcb_connection_t* connection, int screenNumber);
    ~X11Platform() override;
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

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

    // For the windows.
    X11Connection& Connection() { return connection_; }
    const xcb_screen_t& RootScreen() const { return connection_.Screen(); }
    // The visual of the program's windows, its colormap, depth and pixels.
    xcb_visualid_t Visual() const { return visual_->id; }
    xcb_colormap_t Colormap() const { return visual_->colormap; }
    std::uint8_t Depth() const { return visual_->depth; }
    const PixelFormat& Format() const { return visual_->format; }
    xcb_atom_t Atom(AtomName name) const { return connection_.Atom(name); }
    DisplayScale Scale() const { return scale_; }
    bool HasShape() const { return hasShape_; }
    bool HasSharedMemory() const { return hasSharedMemory_; }
    // The pointing hand of the core cursor font, made the first time it is asked for.
    xcb_cursor_t HandCursor();
    // An EWMH window manager is running.
    bool WindowManagerRuns() const { return connection_.WindowManagerRuns(); }
    // ... and it moves windows through _NET_WM_MOVERESIZE.
    bool WindowManagerMoves() const
    {
        return connection_.WindowManagerSupports(Atom(AtomName::NetWmMoveResize));
    }
    // What the key of `event` types.
    std::optional<char> TypedBy(const xcb_key_press_event_t& event)
    {
        return connection_.Keyboard().Typed(event.detail, event.state);
    }
    // The desktop's double-click and drag settings (XSETTINGS) where a settings
    // manager runs, 500 ms and 4 pixels otherwise; read at the first call.
    const PointerSettings& Pointer();

    void Add(X11Window& window);
    void Remove(X11Window& window);
    void SetFocus(X11Window* window, bool focused);

private:
    void Dispatch(const xcb_generic_event_t& event);
    // The scale of the resource database's text `resources`.
    static DisplayScale ScaleOf(std::string_view resources);
    // Reads the resources again after they changed; a new scale goes to the windows.
    void ResourcesChanged();
    void PaintPending();
    X11Window* WindowOf(xcb_window_t id) const;
    // Ends the program when the connection is broken.
    void CheckConnection() const;
    // Ends the program, as when the connection broke: it has no window left.
    [[noreturn]] static void WindowDestroyed();
    void RunBox(xcb_window_t owner, DisplayScale scale, const std::string& caption,
                const std::string& text);

    X11Connection connection_; // first made, last gone
    const WindowVisual* visual_ = nullptr;
    DisplayScale scale_;
    bool hasShape_ = false;
    bool hasSharedMemory_ = false;
    xcb_cursor_t hand_ = 0;
    std::optional<PointerSettings> pointer_;

    GlyphTextEngine text_;
    std::vector<X11Window*> windows_;
    X11Window* focused_ = nullptr;
    int modal_ = 0; // error boxes up: input is dropped
    ChildProcesses children_;

    bool running_ = false;
    std::optional<int> exitCode_;   // Quit inside Run: ends this Run
    std::optional<int> quitBefore_; // Quit before Run: Run ends at once
};

// Installs an X11Platform for as long as it lives.
class InstalledX11Platform final : public StartedPlatform {
public:
    InstalledX11Platform(xcb_connection_t* connection, int screenNumber)
        : platform_(connection, screenNumber)
    {
        InstallPlatform(&platform_);
    }
    ~InstalledX11Platform() override { InstallPlatform(nullptr); }
    InstalledX11Platform(const InstalledX11Platform&) = delete;
    InstalledX11Platform& operator=(const InstalledX11Platform&) = delete;

private:
    X11Platform platform_;
};

} // namespace zimbalo
