#pragma once
// WaylandWindow: a form's window on Wayland, one xdg-shell toplevel drawn in
// software. Its jobs are in files of their own: the toplevel and the scale
// (WaylandWindow.cpp), the input (WaylandWindowInput.cpp) and the painting
// (WaylandWindowPaint.cpp).
//
// The compositor is told: the title, the app id org.example.zimbalo (the
// desktop file's name, so that a dock shows our icon), client-side decorations
// where xdg-decoration is offered (and none are drawn), a fixed size, and the
// shape as the input region, so that presses on the parts cut away reach the
// window beneath. The compositor places the window: Wayland tells a client
// nothing of positions, so ShowAt and ShowCentred show it where it likes, and
// Position stays where the form asked.
//
// The form paints into one of two shared-memory buffers (ShmBuffer.h) with a
// PictureCanvas and the carried glyphs, at the screen's pixels; the shape is
// the buffer's alpha (ShapeAlpha.h); a buffer is committed only when something
// was drawn, so at rest nothing wakes the program.
//
// Scale: the preferred scale of wp_fractional_scale_v1 with a wp_viewporter
// where both are offered, to the nearest quarter step; else the largest integer
// scale of the outputs the window is on, through wl_surface.set_buffer_scale.
//
// Moving: a press the form hands over (BeginSystemMove) becomes xdg_toplevel.move
// at once, with the press's serial. The compositor starts the move only while
// that press's button is down, so a tap (press and release within
// milliseconds) stays a click and never leaves the window stuck to the
// pointer; the compositor moves it by the pointer's whole distance from the
// press. Its grab takes the release from us: a leave with buttons held gives
// the form their releases.

#include "glyphs/GlyphText.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/WaylandConnection.h"
#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;
struct wp_fractional_scale_v1;
struct wp_viewport;

namespace zimbalo {

class WaylandPlatform;

inline constexpr const char* kWaylandAppId = "org.example.zimbalo";

class WaylandWindow final : public PlatformWindow, public WaylandSurfaceOwner {
public:
    WaylandWindow(WaylandPlatform& platform, WindowEvents& events);
    ~WaylandWindow() override;
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    xdg_toplevel* Toplevel() const { return toplevel_; }
    wl_surface* Surface() const override { return surface_; }
    void Handle(const WaylandInput& input, bool allowed) override;
    void PaintPending() override;

    void SetTitle(const std::string& title) override;
    void SetFrameless(bool frameless) override;
    void SetClientSize(Size size) override;
    Size ClientSize() const override { return size_; }
    bool SetShape(std::span<const Rect> parts) override;
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    void ShowAt(Point position) override;
    void ShowCentred() override;
    void Show() override;
    bool IsVisible() const override { return shown_; }
    Point Position() const override { return position_; }
    void MoveTo(Point position) override { position_ = position; }
    void Minimize() override;
    void Close() override;
    void Invalidate(const Rect& area) override;
    void SetPointer(PointerShape shape) override;
    bool BeginSystemMove(TMouseButton button) override;
    int DragDistance() const override { return pointer_.Settings().dragDistance; }
    double DevicePixelRatio() const override { return scale_.Ratio(); }
    DisplayScale Scale() const override { return scale_; }

    // For the listeners.
    void Configured(std::uint32_t serial);
    void CloseAsked();
    void OutputEntered(wl_output* output, bool entered);
    void PreferredScale(std::uint32_t scale120);

private:
    void HandleButton(const WaylandInput& input);
    void HandleMotion(const WaylandInput& input);
    void HandleLeave();
    // The compositor's grab (its move) took the releases of the buttons held.
    void ReleaseHeld();
    MouseInput InputAt(Point screen, TShiftState held) const;
    Point ScreenPoint(double x, double y) const;
    // The scale the compositor asks for, and taking it on.
    DisplayScale WantedScale() const;
    void SetScale(DisplayScale scale);
    // The toplevel's role and what the compositor is told of it, committed.
    void MakeToplevel();
    void ApplyInputRegion();
    void ApplySurfaceScale();
    // WaylandWindowPaint.cpp.
    ShmBuffer* FreeBuffer();
    void DropBuffers();

    WaylandPlatform& platform_;
    WaylandConnection& connection_;
    WindowEvents& events_;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    GlyphPainter glyphs_;

    std::string title_;
    Size size_{1, 1};
    Point position_;
    DisplayScale scale_;
    std::uint32_t preferred120_ = 0;  // wp_fractional_scale_v1's, 0 before it speaks
    std::vector<wl_output*> outputs_; // the window is on these
    bool shown_ = false;
    bool configured_ = false;
    bool commitPending_ = false; // state to commit without a new picture

    std::vector<Rect> inputParts_; // window pixels; empty: the whole window
    std::vector<Rect> shapeParts_; // screen pixels, for the buffers' alpha
    std::vector<Rect> dirty_;      // window pixels to paint
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    ShmBuffer* front_ = nullptr; // the buffer committed last

    PointerRules pointer_;
    TShiftState held_ = 0; // the buttons down, as we heard them
    Point last_;           // the pointer, screen pixels of the window
    std::uint32_t enterSerial_ = 0;
    std::uint32_t pressSerial_ = 0;
    bool hand_ = false;
};

} // namespace zimbalo
