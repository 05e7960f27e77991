#include "platform/web/WebWindow.h"

#include "platform/web/PageBridge.h"
#include "platform/web/WebPlatform.h"
#include "widgets/DirtyParts.h"
#include "widgets/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zimbalo {

DisplayScale WebWindow::ScaleFor(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        return {};
    }
    // The step at or above the ratio; a hair below a step is that step.
    return DisplayScale::FromQuarters(static_cast<int>(std::ceil(ratio * 4 - 1e-6)));
}

WebWindow::WebWindow(WebPlatform& platform, WindowEvents& events)
    : platform_(platform), events_(events), scale_(ScaleFor(zimbalo_page_ratio()))
{
    platform_.Add(*this);
}

WebWindow::~WebWindow()
{
    platform_.Remove(*this);
}

void WebWindow::SetTitle(const std::string& title)
{
    zimbalo_page_title(title.c_str());
}

void WebWindow::SetClientSize(Size size)
{
    if (size.IsEmpty() || size == size_) {
        return;
    }
    size_ = size;
    painted_ = false;
    if (shapeParts_.empty()) {
        ApplyShape({});
    }
}

bool WebWindow::SetShape(std::span<const Rect> parts)
{
    std::vector<Rect> frameParts;
    frameParts.reserve(parts.size());
    for (const Rect& part : parts) {
        frameParts.push_back(scale_.ToScreen(part));
    }
    ApplyShape(frameParts);
    return !parts.empty();
}

bool WebWindow::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    if (scale != scale_) {
        return false;
    }
    ApplyShape(parts);
    return !parts.empty();
}

void WebWindow::ApplyShape(std::span<const Rect> parts)
{
    shapeParts_.assign(parts.begin(), parts.end());
    const Size frame = FrameSize();
    const Rect bounds{0, 0, frame.width, frame.height};
    const std::size_t pixels =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    if (insideSize_ != pixels) {
        inside_.reset(new std::uint8_t[pixels]);
        insideSize_ = pixels;
    }
    std::memset(inside_.get(), parts.empty() ? 1 : 0, pixels);
    std::vector<std::int32_t> rects;
    rects.reserve(parts.size() * 4);
    for (const Rect& part : parts) {
        const Rect cut = part.Intersected(bounds);
        if (cut.IsEmpty()) {
            continue;
        }
        for (int y = cut.top; y < cut.Bottom(); ++y) {
            auto* row = inside_.get() + static_cast<std::size_t>(y) * frame.width;
            std::memset(row + cut.left, 1, static_cast<std::size_t>(cut.width));
        }
        rects.insert(rects.end(), {cut.left, cut.top, cut.width, cut.height});
    }
    zimbalo_page_shape(rects.data(), static_cast<int>(rects.size() / 4), frame.width, frame.height);
    // The see-through pixels change with the shape.
    painted_ = false;
}

void WebWindow::Place()
{
    zimbalo_page_place(position_.x, position_.y, size_.width, size_.height,
                       shown_ && !minimized_ ? 1 : 0);
}

void WebWindow::ShowAt(Point position)
{
    position_ = position;
    Show();
}

void WebWindow::ShowCentred()
{
    const ScreenGeometry screen = platform_.Screen();
    position_ = CentredPosition(screen.primary, size_, screen.desktopTopLeft);
    Show();
}

void WebWindow::Show()
{
    shown_ = true;
    minimized_ = false;
    Place();
}

void WebWindow::PageResized()
{
    const Rect page = platform_.Screen().primary;
    const Point inside{std::max(page.left, std::min(position_.x, page.Right() - size_.width)),
                       std::max(page.top, std::min(position_.y, page.Bottom() - size_.height))};
    if (inside != position_) {
        MoveTo(inside);
    }
}

void WebWindow::MoveTo(Point position)
{
    position_ = position;
    Place();
}

void WebWindow::Minimize()
{
    minimized_ = true;
    zimbalo_page_minimize();
}

void WebWindow::Close()
{
    shown_ = false;
    zimbalo_page_close();
}

void WebWindow::Invalidate(const Rect& area)
{
    AddDirtyPart(dirty_, area.Intersected({0, 0, size_.width, size_.height}));
}

void WebWindow::SetPointer(PointerShape shape)
{
    const bool hand = shape == PointerShape::Hand;
    if (hand != hand_) {
        hand_ = hand;
        zimbalo_page_hand(hand ? 1 : 0);
    }
}

void WebWindow::Pointer(PagePointer kind, TMouseButton button, Point client, PointerTime time,
                        TShiftState held)
{
    MouseInput input;
    input.button = button;
    input.position = client;
    input.screen = client + position_;
    input.shift = held;
    switch (kind) {
    case PagePointer::Down:
        input.doubleClick = rules_.Press(button, time, input.screen).doubleClick;
        events_.MouseDown(input);
        break;
    case PagePointer::Move:
        rules_.Motion(input.screen, held);
        events_.MouseMove(input);
        break;
    case PagePointer::Up: {
        const bool leave = rules_.Release(button, input.screen, held).leave;
        events_.MouseUp(input);
        if (leave) {
            events_.MouseLeave();
        }
        break;
    }
    case PagePointer::Enter:
        rules_.Enter();
        break;
    case PagePointer::Leave:
        if (rules_.Leave(held).leave) {
            events_.MouseLeave();
        }
        break;
    }
}

void WebWindow::RatioChanged(double ratio)
{
    const DisplayScale scale = ScaleFor(ratio);
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    painted_ = false;
    ApplyShape({});
    events_.ScaleChanged();
}

void WebWindow::PaintPending()
{
    if (!shown_) {
        return;
    }
    const Size frame = FrameSize();
    if (frame_.GetSize() != frame) {
        frame_ = Picture::Filled(frame);
        // Each part is converted before the page takes it: no fill needed.
        rgba_.reset(new std::uint8_t[static_cast<std::size_t>(frame.width) * frame.height * 4]);
        painted_ = false;
    }
    if (frame_.IsNull()) {
        return;
    }
    if (!painted_) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
        painted_ = true;
    }
    // A paint may invalidate again: that waits for the next round.
    std::vector<Rect> parts;
    parts.swap(dirty_);
    PictureCanvas canvas(frame_, scale_, &glyphs_);
    for (const Rect& area : parts) {
        canvas.Save();
        canvas.ClipTo(area);
        events_.Paint(canvas, area);
        canvas.Restore();
        Put(scale_.ToScreen(area).Intersected(frame_.Bounds()));
    }
}

void WebWindow::Put(const Rect& area)
{
    if (area.IsEmpty()) {
        return;
    }
    const auto width = static_cast<std::size_t>(frame_.Width());
    for (int y = area.top; y < area.Bottom(); ++y) {
        const Rgb* row = frame_.Row(y);
        const std::uint8_t* inside = inside_.get() + y * width;
        std::uint8_t* out = rgba_.get() + (y * width + area.left) * 4;
        // A word a pixel: red, green, blue and alpha are its bytes in memory
        // order, as WebAssembly's words are little-endian.
        for (int x = area.left; x < area.Right(); ++x, out += 4) {
            const Rgb pixel = row[x];
            const std::uint32_t rgba = static_cast<std::uint32_t>(RedOf(pixel)) |
                                       static_cast<std::uint32_t>(GreenOf(pixel)) << 8 |
                                       static_cast<std::uint32_t>(BlueOf(pixel)) << 16 |
                                       (inside[x] != 0 ? 0xFF000000u : 0u);
            std::memcpy(out, &rgba, sizeof rgba);
        }
    }
    zimbalo_page_put(rgba_.get(), frame_.Width(), frame_.Height(), area.left, area.top, area.width,
                     area.height);
}

} // namespace zimbalo
