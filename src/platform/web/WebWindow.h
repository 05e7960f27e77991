#pragma once
// WebWindow: a form's window on the page, one canvas drawn in software. The
// form paints into a frame of the window's size at its scale with a
// PictureCanvas and the carried glyphs, as the X11 back end does, and the page
// puts the part painted on the canvas as it is (putImageData: no colour
// management, so the art keeps its colours exactly). What the shape cuts away
// is put fully transparent, and the page cuts the canvas to the shape, so
// presses there reach whatever lies beneath on the page.
//
// The scale is the device pixel ratio's quarter step at or above it (a ratio
// between two steps is drawn at the higher and the browser fits it), from 1 to
// 3; the page tells a new ratio (zoom, another screen) and the window takes it.
// Positions on the "desktop" are the page's pixels, the window's top-left corner
// its place there; the window moves itself (no system move), by the form.
//
// Input comes from the page in window pixels, already mapped through the
// canvas's size on the page: presses, moves, releases and leaves, with the
// page's pointer capture as the grab, double clicks and leaves as PointerRules
// decides them.

#include "glyphs/GlyphText.h"
#include "widgets/Picture.h"
#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zimbalo {

class WebPlatform;

enum class PagePointer { Down, Move, Up, Enter, Leave };

class WebWindow final : public PlatformWindow {
public:
    WebWindow(WebPlatform& platform, WindowEvents& events);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // A pointer event at `client` (window pixels) with the buttons `held` after it.
    void Pointer(PagePointer kind, TMouseButton button, Point client, PointerTime time,
                 TShiftState held);
    // The device pixel ratio is now `ratio`.
    void RatioChanged(double ratio);
    // Paints what was invalidated and hands it to the page.
    void PaintPending();
    // The page shows the window again after a minimise.
    void Restored() { minimized_ = false; }
    // The page has a new size: a window that no longer lies all in it moves in.
    void PageResized();

    void SetTitle(const std::string& title) override;
    void SetFrameless(bool /*frameless*/) override {}
    void SetClientSize(Size size) override;
    Size ClientSize() const override { return size_; }
    bool SetShape(std::span<const Rect> parts) override;
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    void ShowAt(Point position) override;
    void ShowCentred() override;
    void Show() override;
    bool IsVisible() const override { return shown_; }
    Point Position() const override { return position_; }
    void MoveTo(Point position) override;
    void Minimize() override;
    void Close() override;
    void Invalidate(const Rect& area) override;
    void SetPointer(PointerShape shape) override;
    bool BeginSystemMove(TMouseButton /*button*/) override { return false; }
    int DragDistance() const override { return rules_.Settings().dragDistance; }
    double DevicePixelRatio() const override { return scale_.Ratio(); }
    DisplayScale Scale() const override { return scale_; }

    // The quarter step the page draws `ratio` at.
    static DisplayScale ScaleFor(double ratio);

private:
    // The scale the window draws at for `ratio`: 1 until the fine data is in.
    static DisplayScale DrawnScale(double ratio);
    Size FrameSize() const { return scale_.ToScreen(size_); }
    // `parts` (frame pixels) as the page's shape and the frame's see-through mask.
    void ApplyShape(std::span<const Rect> parts);
    void Place();
    // Converts `area` (frame pixels) of the frame to the page's RGBA and puts it.
    void Put(const Rect& area);

    WebPlatform& platform_;
    WindowEvents& events_;
    DisplayScale scale_;
    GlyphPainter glyphs_;
    Size size_{1, 1};
    Point position_;
    bool shown_ = false;
    bool minimized_ = false;
    bool painted_ = false;
    bool hand_ = false;
    std::vector<Rect> dirty_; // window pixels to paint
    Picture frame_;           // the whole window at its scale
    // Plain arrays, filled by memset where they are filled at all: a vector's
    // fill is a loop over single bytes in the page's module.
    std::unique_ptr<std::uint8_t[]> strip_;  // rows of it as the page takes them
    std::size_t stripSize_ = 0;              // pixels
    std::unique_ptr<std::uint8_t[]> inside_; // per frame pixel: its alpha, 0xFF inside the shape
    std::size_t insideSize_ = 0;
    std::vector<Rect> shapeParts_; // frame pixels; empty: a plain rectangle
    PointerRules rules_;
};

} // namespace zimbalo
