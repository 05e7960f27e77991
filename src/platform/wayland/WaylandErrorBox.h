#pragma once
// The error box on Wayland, drawn by us (ErrorBoxPicture.h): a second
// toplevel titled `caption` with the stop icon, `text` and one OK button, a
// child of `owner` (xdg_toplevel.set_parent; none for the whole program) at
// its owner's scale, with server-side decorations asked for where offered.
// Wayland knows no modal windows: while the box is up the program drops the
// pointer's input to its other windows and gives the box their keys.
//
// Run returns once it has been answered: OK clicked, Return, keypad Enter or
// Escape, Space (pressing the button, answering as it comes up), or the
// compositor's close. Meanwhile `turn` runs the program's loop once at a time,
// so the other windows go on painting.

#include "glyphs/GlyphText.h"
#include "platform/native/ErrorBoxPicture.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/WaylandConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;
struct wp_viewport;

namespace zimbalo {

class WaylandErrorBox final : public WaylandSurfaceOwner {
public:
    WaylandErrorBox(WaylandConnection& connection, xdg_toplevel* owner, std::string_view caption,
                    std::string_view text, DisplayScale scale);
    ~WaylandErrorBox();
    WaylandErrorBox(const WaylandErrorBox&) = delete;
    WaylandErrorBox& operator=(const WaylandErrorBox&) = delete;

    void Run(const std::function<void()>& turn);
    bool Answered() const { return answered_; }

    wl_surface* Surface() const override { return surface_; }
    void Handle(const WaylandInput& input, bool allowed) override;
    void PaintPending() override;

    // For the listeners.
    void Configured(std::uint32_t serial);
    void CloseAsked() { answered_ = true; }

private:
    void Key(const WaylandInput& input);
    void Pointer(const WaylandInput& input);
    void Show(ErrorBoxButtonLook look);
    Point BoxPoint(double x, double y) const;

    WaylandConnection& connection_;
    DisplayScale scale_;
    ErrorBoxLayout layout_;
    Size logical_; // the box's size on the compositor's side
    wl_surface* surface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    std::unique_ptr<ShmBuffer> buffer_;
    ErrorBoxButtonLook look_{false, true};
    bool configured_ = false;
    bool dirty_ = true;
    bool tracking_ = false;
    bool spaceDown_ = false;
    bool answered_ = false;
};

} // namespace zimbalo
