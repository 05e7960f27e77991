/*
 * Carries the toolkit's platform calls over to the page's script and keeps the flags that tell
 * whether the program runs, failed to start or waits on an error box. StartWebPlatform makes the
 * one instance and starts the program; End and a later Start work on that same instance. A window
 * enters itself when constructed and takes itself out when destroyed.
 */
#include "platform/web/WebPlatform.h"

#include "platform/web/PageBridge.h"
#include "platform/web/WebWindow.h"

#include <memory>

namespace zimbalo {

namespace {

std::unique_ptr<WebPlatform> page;

} // namespace

WebPlatform& ThePage()
{
    return *page;
}

bool PageInstalled()
{
    return page != nullptr;
}

void StartWebPlatform(WebProgram program)
{
    page = std::make_unique<WebPlatform>(std::move(program));
    // Installed before Start, as the program's start may already need the platform; `page` keeps
    // the ownership.
    InstallPlatform(page.get());
    page->Start();
}

std::unique_ptr<PlatformWindow> WebPlatform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<WebWindow>(*this, events);
}

ScreenGeometry WebPlatform::Screen() const
{
    return {{0, 0, zimbalo_page_width(), zimbalo_page_height()}, {0, 0}};
}

Rgb WebPlatform::Colour(SystemColour colour) const
{
    // The light and dark of the usual desktop palette, as on X11.
    return colour == SystemColour::Highlight3D ? MakeRgb(0xFF, 0xFF, 0xFF)
                                               : MakeRgb(0x9F, 0x9F, 0x9F);
}

PlatformWindow* WebPlatform::ActiveWindow() const
{
    return window_;
}

void WebPlatform::ShowErrorBox(PlatformWindow* /*owner*/, const std::string& caption,
                               const std::string& text)
{
    modal_ = true;
    zimbalo_page_error_box(caption.c_str(), text.c_str(), 0);
}

void WebPlatform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    halted_ = true;
    zimbalo_page_error_box(caption.c_str(), text.c_str(), 1);
}

int WebPlatform::Run()
{
    // Never the program's loop here (WebStart.h): a Quit before is all it returns.
    return quitting_.value_or(0);
}

void WebPlatform::Quit(int exitCode)
{
    // The first exit code wins until the next Start resets it. The program's own end waits for
    // End.
    if (running_ && !quitting_) {
        quitting_ = exitCode;
        zimbalo_page_quit(exitCode);
    }
}

void WebPlatform::OpenWebAddress(const std::string& address)
{
    zimbalo_page_open(address.c_str());
}

CodeLocation WebPlatform::Locate(const void* /*code*/) const
{
    return {"zimbalo.wasm", 0};
}

void WebPlatform::Start()
{
    if (running_ || halted_) {
        return;
    }
    // Set before the program's start runs, so that a Quit from within it is taken.
    running_ = true;
    quitting_.reset();
    if (!program_.start()) {
        running_ = false;
        halted_ = true;
        return;
    }
    if (window_ != nullptr) {
        window_->PaintPending();
    }
}

void WebPlatform::End()
{
    if (!running_) {
        return;
    }
    program_.end();
    running_ = false;
    // A box left unanswered would otherwise block the input of the next run.
    modal_ = false;
}

void WebPlatform::BoxAnswered()
{
    modal_ = false;
}

void WebPlatform::Remove(WebWindow& window)
{
    // A window added later may have taken the place already; it then stays.
    if (window_ == &window) {
        window_ = nullptr;
    }
}

} // namespace zimbalo
