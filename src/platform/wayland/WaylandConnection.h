#pragma once
// WaylandConnection: what every window of the Wayland back end shares, the
// main window and the error box alike: the display, the globals bound from
// the registry (the compositor, shared memory, xdg-shell, the seat, the
// outputs, and where offered xdg-decoration, fractional scale, the viewporter
// and xdg-activation), the pointer's cursors, the keyboard's keymap and the
// queue of input.
//
// Input is queued by the listeners and handed out by TakeInput once libwayland
// has returned from dispatching: a handler may then open an error box and
// dispatch again in a loop of its own, which libwayland's callbacks must not.
// Each input names its surface; a surface gone since is the caller's to skip.
//
// A connection that fails (the compositor gone, a protocol error) ends the
// program with a message on standard error and exit code 1 (Fail).

#include "platform/wayland/WaylandKeyboard.h"
#include "widgets/DisplayScale.h"
#include "widgets/Geometry.h"

#include <wayland-client.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_activation_v1;
struct wl_cursor_theme;

namespace zimbalo {

// Close: the compositor asks the toplevel of `surface` to close.
enum class InputKind { Enter, Leave, Motion, Button, Key, Close };

struct WaylandInput {
    InputKind kind = InputKind::Motion;
    wl_surface* surface = nullptr;
    double x = 0; // surface coordinates: enter, motion, button
    double y = 0;
    std::uint32_t time = 0;
    std::uint32_t serial = 0;
    std::uint32_t button = 0; // a Linux button code (BTN_LEFT ...)
    bool pressed = false;     // button and key
    std::uint32_t keysym = 0;
    char32_t typed = 0; // what the key types, or 0
};

struct WaylandOutput {
    wl_output* output = nullptr;
    std::uint32_t name = 0;
    int scale = 1;
    Size size; // the current mode, in the output's pixels
};

// A window of ours on the connection: the main window or an error box.
class WaylandSurfaceOwner {
public:
    virtual wl_surface* Surface() const = 0;
    // An input of its surface; `allowed` false drops presses, motions and keys
    // (an error box is up), while enter, leave and close still count.
    virtual void Handle(const WaylandInput& input, bool allowed) = 0;
    // Draws and commits what changed, if anything did.
    virtual void PaintPending() = 0;

protected:
    ~WaylandSurfaceOwner() = default;
};

class WaylandConnection {
public:
    // Takes over `display` and binds the globals; Usable says whether the ones
    // needed (compositor, shared memory, xdg-shell) were there.
    explicit WaylandConnection(wl_display* display);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Empty when usable, else which global is missing.
    std::string Missing() const;

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    xdg_wm_base* WmBase() const { return wmBase_; }
    wl_seat* Seat() const { return seat_; }
    zxdg_decoration_manager_v1* Decorations() const { return decorations_; }
    wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }
    wp_viewporter* Viewporter() const { return viewporter_; }
    xdg_activation_v1* Activation() const { return activation_; }
    const std::vector<WaylandOutput>& Outputs() const { return outputs_; }
    // The integer scale of `output`, 1 for one not known.
    int OutputScale(const wl_output* output) const;
    // The largest integer scale of any output: a window's before it is shown.
    int LargestOutputScale() const;
    // The first output's size in its pixels, or a usual screen's.
    Size ScreenSize() const;

    // Blocks until the compositor has sent something, then dispatches it.
    void Dispatch();
    // Sends what is queued and waits for every answer.
    void Roundtrip();
    // Ends the program: the connection failed.
    [[noreturn]] void Fail() const;

    bool HasInput() const { return !input_.empty(); }
    WaylandInput TakeInput();

    // The pointer's shape over `surface` (entered with `serial`), at `scale`.
    void SetCursor(std::uint32_t serial, bool hand, int scale);
    // The last input's serial, for an activation token.
    std::uint32_t LastSerial() const { return lastSerial_; }
    // The surface that has the keyboard, or null.
    wl_surface* KeyboardFocus() const { return keyboardFocus_; }

    // For the listeners (WaylandInput.cpp).
    void Queue(const WaylandInput& input);
    void SetPointer(wl_pointer* pointer);
    void SetKeyboardDevice(wl_keyboard* keyboard);
    wl_pointer* Pointer() const { return pointer_; }
    wl_keyboard* KeyboardDevice() const { return keyboard_; }
    WaylandKeyboard& Keys() { return keys_; }
    void SetKeyboardFocus(wl_surface* surface) { keyboardFocus_ = surface; }
    void SetLastSerial(std::uint32_t serial) { lastSerial_ = serial; }
    wl_surface* PointerFocus() const { return pointerFocus_; }
    void SetPointerFocus(wl_surface* surface) { pointerFocus_ = surface; }
    // Where the pointer was last on its surface: a button's event tells no place.
    void SetPointerAt(double x, double y)
    {
        pointerX_ = x;
        pointerY_ = y;
    }
    double PointerX() const { return pointerX_; }
    double PointerY() const { return pointerY_; }

    // For the registry's listener.
    void Global(wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version);
    void GlobalRemoved(std::uint32_t name);
    WaylandOutput* OutputOf(const wl_output* output);

private:
    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    wl_seat* seat_ = nullptr;
    zxdg_decoration_manager_v1* decorations_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    std::vector<WaylandOutput> outputs_;

    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    WaylandKeyboard keys_;
    wl_surface* pointerFocus_ = nullptr;
    wl_surface* keyboardFocus_ = nullptr;
    double pointerX_ = 0;
    double pointerY_ = 0;
    std::uint32_t lastSerial_ = 0;
    std::deque<WaylandInput> input_;

    wl_cursor_theme* cursorTheme_ = nullptr;
    int cursorScale_ = 0;
    wl_surface* cursorSurface_ = nullptr;
};

// Listens to the seat's devices as they come and go (WaylandInput.cpp).
void AddSeatListener(wl_seat* seat, WaylandConnection& connection);

} // namespace zimbalo
