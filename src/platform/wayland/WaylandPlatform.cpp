/*
 * Runs the program's event loop and shares the compositor's events out among the surfaces
 * registered with Add. Each round takes the queued inputs one by one to the owner of their
 * surface, paints, reaps finished child processes, and blocks only when nothing is queued. An
 * error box runs the same rounds nested inside the call that shows it; while it is up it gets the
 * keys, and the windows are told that input is not allowed. Quit only records a code, which the
 * loop looks at between handlers.
 */
#include "platform/wayland/WaylandPlatform.h"

#include "platform/native/Latin1Text.h"
#include "platform/native/ModuleLocation.h"
#include "platform/wayland/WaylandErrorBox.h"
#include "platform/wayland/WaylandWindow.h"

#include "xdg-activation-v1-client-protocol.h"

#include <algorithm>
#include <cstdlib>

namespace zimbalo {

namespace {

// Lives on the stack of ActivationToken, which destroys the token object before it returns, so the
// listener cannot write here afterwards.
struct TokenWait {
    std::string token;
    bool done = false;
};

void TokenDone(void* data, xdg_activation_token_v1* /*token*/, const char* token)
{
    auto* wait = static_cast<TokenWait*>(data);
    // Copied, as the event's string is valid only during the callback; null becomes the empty
    // string, which callers take as no token.
    wait->token = token != nullptr ? token : "";
    wait->done = true;
}

const xdg_activation_token_v1_listener kTokenListener = {.done = TokenDone};

} // namespace

WaylandPlatform::WaylandPlatform(wl_display* display) : connection_(display) {}

WaylandPlatform::~WaylandPlatform() = default;

std::unique_ptr<PlatformWindow> WaylandPlatform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<WaylandWindow>(*this, events);
}

ScreenGeometry WaylandPlatform::Screen() const
{
    const Size size = connection_.ScreenSize();
    return {{0, 0, size.width, size.height}, {0, 0}};
}

Rgb WaylandPlatform::Colour(SystemColour colour) const
{
    // The light and dark of the usual desktop palette (light grey buttons).
    return colour == SystemColour::Highlight3D ? MakeRgb(0xFF, 0xFF, 0xFF)
                                               : MakeRgb(0x9F, 0x9F, 0x9F);
}

// Null when no registered surface has the keyboard, and also when the error box has it, since the
// cast fails for an owner that is not a window.
PlatformWindow* WaylandPlatform::ActiveWindow() const
{
    const wl_surface* focus = connection_.KeyboardFocus();
    for (WaylandSurfaceOwner* owner : owners_) {
        if (owner->Surface() == focus) {
            return dynamic_cast<WaylandWindow*>(owner);
        }
    }
    return nullptr;
}

void WaylandPlatform::Add(WaylandSurfaceOwner& owner)
{
    owners_.push_back(&owner);
}

void WaylandPlatform::Remove(WaylandSurfaceOwner& owner)
{
    owners_.erase(std::remove(owners_.begin(), owners_.end(), &owner), owners_.end());
}

void WaylandPlatform::HandInput()
{
    while (connection_.HasInput()) {
        const WaylandInput input = connection_.TakeInput();
        // The list may change in a handler (a window closed, a box opened): find
        // the owner afresh for each input.
        const auto owner =
            std::find_if(owners_.begin(), owners_.end(), [&input](WaylandSurfaceOwner* known) {
                return known->Surface() == input.surface;
            });
        if (owner == owners_.end()) {
            // The input is dropped, as it was queued for a surface whose owner has since removed
            // itself.
            continue; // its window is gone
        }
        // The box is modal, which xdg-shell cannot say: a compositor that gives
        // the keyboard back to the main window on a click there still leaves
        // the keys to the box.
        if (box_ != nullptr && input.kind == InputKind::Key) {
            box_->Handle(input, true);
            continue;
        }
        (*owner)->Handle(input, box_ == nullptr || *owner == box_);
        // After Quit the remaining input stays in the queue. With a box up it is still handed out,
        // because the box must be answered before the program can end.
        if (exitCode_ && box_ == nullptr) {
            return;
        }
    }
}

void WaylandPlatform::PaintPending()
{
    // A copy, so that an owner registered during painting does not invalidate the iterators of
    // this loop.
    const std::vector<WaylandSurfaceOwner*> owners = owners_;
    for (WaylandSurfaceOwner* owner : owners) {
        owner->PaintPending();
    }
}

void WaylandPlatform::Turn()
{
    HandInput();
    // Back to the loop that decides: a key may have answered the box, or a
    // handler ended the program; waiting first would wait for the next event.
    if ((exitCode_ && box_ == nullptr) || (box_ != nullptr && box_->Answered())) {
        return;
    }
    PaintPending();
    children_.ReapFinished();
    // Handlers and painting may have queued input since the queue was emptied; blocking now would
    // leave it lying until the compositor next sent something.
    if (!connection_.HasInput()) {
        connection_.Dispatch(); // blocks until the compositor speaks
    }
}

void WaylandPlatform::RunBox(WaylandWindow* owner, const std::string& caption,
                             const std::string& text)
{
    // Without an owner there is no window to take a scale from, so the largest output's is used,
    // at most 3, the same limit as in WaylandWindow::WantedScale.
    const DisplayScale scale =
        owner != nullptr ? owner->Scale()
                         : DisplayScale::FromRatio(std::min(connection_.LargestOutputScale(), 3));
    WaylandErrorBox box(connection_, owner != nullptr ? owner->Toplevel() : nullptr,
                        Utf8FromLatin1(caption), text, scale);
    // Boxes may nest: a handler run from this box's rounds can show another, and the outer one
    // gets the input back when the inner one is done.
    WaylandErrorBox* outer = box_;
    box_ = &box;
    Add(box);
    box.Run([this] { Turn(); });
    Remove(box);
    box_ = outer;
}

void WaylandPlatform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                                   const std::string& text)
{
    RunBox(dynamic_cast<WaylandWindow*>(owner), caption, text);
}

void WaylandPlatform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    RunBox(nullptr, caption, text);
}

int WaylandPlatform::Run()
{
    // A Quit that came before the loop started ends the program here, without a single round.
    if (quitBefore_) {
        return *quitBefore_;
    }
    running_ = true;
    exitCode_.reset();
    while (!exitCode_) {
        Turn();
    }
    running_ = false;
    // No Dispatch follows the last round, so requests made by the last handlers are sent here.
    wl_display_flush(connection_.Display());
    return *exitCode_;
}

// Returns to its caller at once. A running loop ends after the current handler and after any box
// is answered; before Run, the code is kept for it.
void WaylandPlatform::Quit(int exitCode)
{
    if (running_) {
        exitCode_ = exitCode;
    } else {
        quitBefore_ = exitCode;
    }
}

// Asks the compositor for a token and waits for it, so this blocks for a round trip. The result is
// empty when the protocol is not offered or no token was given.
std::string WaylandPlatform::ActivationToken(wl_surface* surface)
{
    if (connection_.Activation() == nullptr) {
        return "";
    }
    TokenWait wait;
    xdg_activation_token_v1* token =
        xdg_activation_v1_get_activation_token(connection_.Activation());
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &wait);
    // Serial and surface are optional and show the compositor which user action the request stems
    // from; a serial means nothing without its seat.
    if (connection_.Seat() != nullptr && connection_.LastSerial() != 0) {
        xdg_activation_token_v1_set_serial(token, connection_.LastSerial(), connection_.Seat());
    }
    if (surface != nullptr) {
        xdg_activation_token_v1_set_surface(token, surface);
    }
    xdg_activation_token_v1_set_app_id(token, kWaylandAppId);
    xdg_activation_token_v1_commit(token);
    // The answer comes at once; other events meanwhile are queued, not lost.
    while (!wait.done) {
        connection_.Dispatch();
    }
    xdg_activation_token_v1_destroy(token);
    return wait.token;
}

void WaylandPlatform::OpenWebAddress(const std::string& address)
{
    children_.ReapFinished();
    // The surface under the pointer comes first, as an address is usually opened by a click; the
    // keyboard's serves when the pointer is elsewhere.
    wl_surface* surface = connection_.PointerFocus() != nullptr ? connection_.PointerFocus()
                                                                : connection_.KeyboardFocus();
    const std::string token = ActivationToken(surface);
    if (!token.empty()) {
        // Set only around the start: the child inherits the environment as it is at that moment,
        // and a later child must not get a token meant for this one.
        setenv("XDG_ACTIVATION_TOKEN", token.c_str(), 1);
    }
    children_.Start({"xdg-open", address});
    if (!token.empty()) {
        unsetenv("XDG_ACTIVATION_TOKEN");
    }
}

CodeLocation WaylandPlatform::Locate(const void* code) const
{
    return LocateCode(code);
}

} // namespace zimbalo
