// Painting: the parts invalidated are drawn into the back buffer once no event
// waits, and what was drawn or exposed is put on the window.
#include "platform/x11/X11Window.h"

#include "platform/x11/X11Platform.h"
#include "widgets/PictureCanvas.h"

#include <vector>

namespace zimbalo {

namespace {

constexpr std::size_t kMostDirtyParts = 8;

void AddPart(std::vector<Rect>& parts, const Rect& area)
{
    if (area.IsEmpty()) {
        return;
    }
    for (Rect& part : parts) {
        if (part.Intersected(area) == area) {
            return;
        }
    }
    if (parts.size() >= kMostDirtyParts) {
        Rect all = area;
        for (const Rect& part : parts) {
            all = all.United(part);
        }
        parts.assign(1, all);
        return;
    }
    parts.push_back(area);
}

} // namespace

void X11Window::Invalidate(const Rect& area)
{
    AddPart(dirty_, area.Intersected({0, 0, size_.width, size_.height}));
}

void X11Window::Expose(const Rect& screenArea)
{
    if (!painted_) {
        AddPart(dirty_, FromScreen(screenArea).Intersected({0, 0, size_.width, size_.height}));
        return;
    }
    AddPart(exposed_, screenArea);
}

void X11Window::PaintPending()
{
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
            AddPart(exposed_, ToScreen(area));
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
