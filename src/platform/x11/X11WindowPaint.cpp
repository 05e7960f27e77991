// Painting: the parts invalidated are drawn into the back buffer once no event
// waits, and what was drawn or exposed is put on the window. At scale 1 the back
// buffer holds the whole window, its first frame drawn while the window manager
// maps it and exposures put from it. At any other scale a whole frame would be
// one more copy of the skin at the screen's size (3.7 MB at 200 %, 8.3 MB at
// 300 %) beside the fine art it is drawn from: there the buffer is a band of
// rows, each part painted and put band by band, and exposures painted again.
#include "platform/x11/X11Window.h"

#include "platform/x11/X11Platform.h"
#include "widgets/DirtyParts.h"
#include "widgets/PictureCanvas.h"

#include <vector>

namespace zimbalo {

namespace {

// Screen rows of the band painted at a time at a scale other than 1.
constexpr int kBandRows = 128;

} // namespace

void X11Window::Invalidate(const Rect& area)
{
    AddDirtyPart(dirty_, area.Intersected({0, 0, size_.width, size_.height}));
}

void X11Window::Expose(const Rect& screenArea)
{
    if (!painted_ || !scale_.IsOne()) {
        AddDirtyPart(dirty_, FromScreen(screenArea).Intersected({0, 0, size_.width, size_.height}));
        return;
    }
    AddDirtyPart(exposed_, screenArea);
}

void X11Window::PaintInBands()
{
    // The first frame waits for the map: nothing drawn before it is kept.
    if (!mapped_) {
        return;
    }
    if (!painted_) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
        painted_ = true;
    }
    exposed_.clear();
    if (dirty_.empty()) {
        return;
    }
    const Size screen = ScreenSize();
    const int bandRows = std::min(kBandRows, screen.height);
    // A paint may invalidate again: that waits for the next round.
    std::vector<Rect> parts;
    parts.swap(dirty_);
    for (const Rect& part : parts) {
        const Rect area = ToScreen(part).Intersected({0, 0, screen.width, screen.height});
        for (int top = area.top; top < area.Bottom(); top += bandRows) {
            Picture& band = buffer_.PictureFor({screen.width, bandRows});
            if (band.IsNull()) {
                return;
            }
            const Rect rows{area.left, top, area.width, std::min(bandRows, area.Bottom() - top)};
            const Rect window = FromScreen(rows).Intersected({0, 0, size_.width, size_.height});
            PictureCanvas canvas(band, scale_, &glyphs_);
            canvas.SetTargetOffset({0, top});
            canvas.ClipTo(window);
            events_.Paint(canvas, window);
            buffer_.Put(id_, gc_, rows.Translated({0, -top}), rows.TopLeft());
        }
    }
}

void X11Window::PaintPending()
{
    if (!scale_.IsOne()) {
        PaintInBands();
        return;
    }
    // The first frame is drawn as soon as the window is shown, while the window
    // manager maps it; the map's exposures then only put it on the window.
    const bool firstFrame = shown_ && !painted_;
    if (!firstFrame && (!mapped_ || (dirty_.empty() && exposed_.empty()))) {
        return;
    }
    const Size screenSize = ScreenSize();
    Picture& picture = buffer_.PictureFor(screenSize);
    if (picture.IsNull()) {
        dirty_.clear();
        exposed_.clear();
        return;
    }
    if (!painted_) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
        exposed_.clear();
    }
    if (!dirty_.empty()) {
        // A paint may invalidate again: that waits for the next round.
        std::vector<Rect> parts;
        parts.swap(dirty_);
        PictureCanvas canvas(picture, scale_, &glyphs_);
        for (const Rect& area : parts) {
            canvas.Save();
            canvas.ClipTo(area);
            events_.Paint(canvas, area);
            canvas.Restore();
            AddDirtyPart(exposed_, ToScreen(area));
        }
        painted_ = true;
    }
    if (!mapped_) {
        exposed_.clear(); // what shows when it maps comes as exposures
        return;
    }
    for (const Rect& area : exposed_) {
        buffer_.Put(id_, gc_, area);
    }
    exposed_.clear();
}

} // namespace zimbalo
