#pragma once
// WebPlatform: the window toolkit's back end in the browser (Platform.h), on a
// page whose script (page/zimbalo-page.js) holds one canvas for the one window.
//
// The page's event loop is the browser's: Run is never called by the program
// (WebStart.h), and Quit asks the page to end the program once the handler has
// returned. The error box is a box of the page, modal over the window: the
// window takes no input until it is answered. A page cannot wait inside a
// handler, so ShowErrorBox returns at once; nothing the program does after it
// shows before the box is answered, as the window's input is what would show it.
// Web addresses open in a new tab without a handle back to the page (noopener).
// Code has no address the start-up report could name: it names the program file.

#include "glyphs/GlyphText.h"
#include "platform/web/WebStart.h"
#include "widgets/Platform.h"

#include <optional>

namespace zimbalo {

class WebWindow;

class WebPlatform final : public Platform {
public:
    explicit WebPlatform(WebProgram program) : program_(std::move(program)) {}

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

    // The page's calls (WebExports.cpp).
    void Start();
    void End();
    void BoxAnswered();
    // The window, or null while the program is not running.
    WebWindow* Window() const { return window_; }
    // Input is dropped while a box is up or after a failed start.
    bool TakesInput() const { return !modal_ && !halted_; }

    void Add(WebWindow& window) { window_ = &window; }
    void Remove(WebWindow& window);

private:
    WebProgram program_;
    GlyphTextEngine text_;
    WebWindow* window_ = nullptr;
    bool running_ = false;
    bool modal_ = false;
    bool halted_ = false; // the start failed: nothing else runs
    std::optional<int> quitting_;
};

// The one back end of the page, once the program's entry has installed it.
WebPlatform& ThePage();
bool PageInstalled();

} // namespace zimbalo
