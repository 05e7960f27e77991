/*
 * Paints a form into a software frame and hands the changed parts to the page's canvas, with a
 * mask of one alpha byte per frame pixel for the shape. Invalidate and the changes of size, shape
 * or scale merely note what is out of date; PaintPending draws it and Put converts it to the
 * page's byte order. The mask and the frame must have the same dimensions, as Put reads both with
 * one row width. Pointer events pass through the pointer rules before the form gets them.
 */
#include "platform/web/WebWindow.h"

#include "platform/web/FineData.h"
#include "platform/web/PageBridge.h"
#include "platform/web/WebPlatform.h"
#include "widgets/DirtyParts.h"
#include "widgets/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zimbalo {

namespace {

// Two pixels of the frame (0xAARRGGBB each) as the page's red, green, blue and
// alpha bytes in memory order (WebAssembly's words are little-endian), without
// their alpha: red and blue change places.
std::uint64_t ToPageBytes(std::uint64_t pixels)
{
    // The masks also drop the bits that the shifts carry from one pixel into the other. For one
    // pixel, 0x00112233 becomes 0x00332211, which lies in memory as 11 22 33 00.
    return (pixels >> 16 & 0x000000FF000000FFu) | (pixels & 0x0000FF000000FF00u) |
           (pixels << 16 & 0x00FF000000FF0000u);
}

// A row of `count` frame pixels and their alpha bytes to the page's pixels. Four
// at a time: the start-up frame is converted before the module's code is
// optimised, where each turn of a loop costs more than the work in it.
void ToPageRow(const Rgb* pixels, const std::uint8_t* alpha, std::uint8_t* out, std::size_t count)
{
    std::size_t x = 0;
    // With a count of 10 this loop takes pixels 0 to 7 and the one below takes 8 and 9.
    for (; x + 4 <= count; x += 4) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::uint32_t alphas = 0;
        std::memcpy(&low, pixels + x, sizeof low);
        std::memcpy(&high, pixels + x + 2, sizeof high);
        std::memcpy(&alphas, alpha + x, sizeof alphas);
        // The alpha bytes were read as one little-endian word, so its lowest byte belongs to the
        // first pixel; each goes to the top byte of its pixel, which ToPageBytes left zero.
        low = ToPageBytes(low) | (std::uint64_t{alphas & 0xFFu} << 24) |
              (std::uint64_t{alphas >> 8 & 0xFFu} << 56);
        high = ToPageBytes(high) | (std::uint64_t{alphas >> 16 & 0xFFu} << 24) |
               (std::uint64_t{alphas >> 24} << 56);
        std::memcpy(out + x * 4, &low, sizeof low);
        std::memcpy(out + x * 4 + 8, &high, sizeof high);
    }
    for (; x < count; ++x) {
        const std::uint32_t page =
            static_cast<std::uint32_t>(ToPageBytes(pixels[x])) | std::uint32_t{alpha[x]} << 24;
        std::memcpy(out + x * 4, &page, sizeof page);
    }
}

} // namespace

DisplayScale WebWindow::ScaleFor(double ratio)
{
    // Written as a negation so that a NaN is caught too. Below, 1.1 gives 4.4 quarters and so step
    // 5, a scale of 1.25; the small amount taken off keeps a ratio of 1.25 with a rounding error
    // above it from reaching step 6.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        return {};
    }
    // The step at or above the ratio; a hair below a step is that step.
    return DisplayScale::FromQuarters(static_cast<int>(std::ceil(ratio * 4 - 1e-6)));
}

DisplayScale WebWindow::DrawnScale(double ratio)
{
    return DrawsFine() ? ScaleFor(ratio) : DisplayScale{};
}

WebWindow::WebWindow(WebPlatform& platform, WindowEvents& events)
    : platform_(platform), events_(events), scale_(DrawnScale(zimbalo_page_ratio()))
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
    // A plain rectangle's mask depends on the frame's size alone, so it can be made anew here
    // without the caller's help.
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
    // The parts are in pixels of `scale` and would not fit a frame of another one; the shape in
    // place is kept. False also comes back for an empty list, but then the plain rectangle has
    // been applied.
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
    // Compared by pixel count: 200 x 100 and 100 x 200 share one array, which is harmless because
    // the memset below rewrites all of it.
    if (insideSize_ != pixels) {
        inside_.reset(new std::uint8_t[pixels]);
        insideSize_ = pixels;
    }
    std::memset(inside_.get(), parts.empty() ? 0xFF : 0, pixels);
    std::vector<std::int32_t> rects;
    rects.reserve(parts.size() * 4);
    for (const Rect& part : parts) {
        // Cut to the frame first, since a part reaching past its edge would make the memset write
        // outside the row or the mask.
        const Rect cut = part.Intersected(bounds);
        if (cut.IsEmpty()) {
            continue;
        }
        for (int y = cut.top; y < cut.Bottom(); ++y) {
            auto* row = inside_.get() + static_cast<std::size_t>(y) * frame.width;
            std::memset(row + cut.left, 0xFF, static_cast<std::size_t>(cut.width));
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
    // The lower bound is applied last, so a window larger than the page keeps its top-left corner
    // in view. With a window 300 wide at x 600, a page of 800 moves it to 500, and a page of 200
    // gives -100, raised to 0.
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
    // `shown_` stays true, so painting goes on while minimised and the frame is up to date when
    // the window returns.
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
    // The rules get the position on the page rather than in the window, so that moving the window
    // during a press does not distort the distances.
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
        // The rules are asked before MouseUp, but a leave they report is sent after it, so the
        // form sees the release first.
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
    const DisplayScale scale = DrawnScale(ratio);
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    painted_ = false;
    // The old parts were in pixels of the old scale. A plain mask of the new frame's size takes
    // their place before ScaleChanged, whose receiver can then set a shape that fits.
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
        frame_ = Picture::Blank(frame); // the first paint covers it (painted_ below)
        painted_ = false;
    }
    // Without a frame `painted_` stays false, so the next call tries again and paints the whole
    // window.
    if (frame_.IsNull()) {
        return;
    }
    if (!painted_) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height});
        // Set before the painting, so that a change of size or shape made during it can clear the
        // flag again for the next round.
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
    // Also keeps the division by the width below from meeting a zero.
    if (area.IsEmpty()) {
        return;
    }
    // Put in strips of rows through one small room: a room of the whole frame
    // would be new memory at the first frame, and each of its pages a fault.
    constexpr std::size_t stripPixels = 32 * 1024;
    const auto width = static_cast<std::size_t>(area.width);
    // A width of 500 gives 65 rows a strip, so an area 200 high goes out as 65, 65, 65 and 5 rows.
    // A width above 32768 would give none, hence the minimum of one row.
    const std::size_t rows = std::max<std::size_t>(1, stripPixels / width);
    if (strip_ == nullptr || stripSize_ < rows * width) {
        // Sized for the full strip rather than for this area, so other widths up to 32768 reuse
        // it.
        stripSize_ = std::max(stripPixels, width);
        strip_.reset(new std::uint8_t[stripSize_ * 4]);
    }
    const auto frameWidth = static_cast<std::size_t>(frame_.Width());
    for (int top = area.top; top < area.Bottom(); top += static_cast<int>(rows)) {
        const int count = std::min(static_cast<int>(rows), area.Bottom() - top);
        for (int y = top; y < top + count; ++y) {
            // Rows of the frame and mask are a frame's width apart, while those in the strip
            // follow each other without a gap, `width` pixels each.
            ToPageRow(frame_.Row(y) + area.left, inside_.get() + y * frameWidth + area.left,
                      strip_.get() + (y - top) * width * 4, width);
        }
        // The next turn overwrites the strip, so the page has to take the pixels before this call
        // returns.
        zimbalo_page_put(strip_.get(), area.width, count, area.left, top, frame_.Width(),
                         frame_.Height());
    }
}

} // namespace zimbalo
