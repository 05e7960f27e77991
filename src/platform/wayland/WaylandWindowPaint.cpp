// Painting: what was invalidated is drawn, once no input waits, into a buffer
// the compositor is not reading, brought up to date from the one shown first;
// then its shape's alpha, and a commit with the damage. Nothing is committed
// when nothing changed.
#include "platform/wayland/WaylandWindow.h"

#include "platform/wayland/ShapeAlpha.h"
#include "widgets/DirtyParts.h"
#include "widgets/PictureCanvas.h"

#include <cstring>

namespace zimbalo {

namespace {

constexpr std::size_t kBuffers = 2;

void CopyArea(Picture& to, const Picture& from, const Rect& area)
{
    const Rect cut = area.Intersected(to.Bounds()).Intersected(from.Bounds());
    for (int y = cut.top; y < cut.Bottom(); ++y) {
        std::memcpy(to.MutableRow(y) + cut.left, from.Row(y) + cut.left,
                    static_cast<std::size_t>(cut.width) * sizeof(Rgb));
    }
}

} // namespace

void WaylandWindow::Invalidate(const Rect& area)
{
    AddDirtyPart(dirty_, area.Intersected({0, 0, size_.width, size_.height}));
}

void WaylandWindow::DropBuffers()
{
    buffers_.clear();
    front_ = nullptr;
}

ShmBuffer* WaylandWindow::FreeBuffer()
{
    const Size screen = scale_.ToScreen(size_);
    for (const auto& buffer : buffers_) {
        if (!buffer->busy && buffer->GetSize() == screen) {
            return buffer.get();
        }
    }
    if (buffers_.size() >= kBuffers) {
        return nullptr; // both shown or being read: wait for a release
    }
    auto made = ShmBuffer::Create(connection_.Shm(), screen);
    if (!made) {
        return nullptr;
    }
    made->stale.assign(1, Rect{0, 0, screen.width, screen.height});
    buffers_.push_back(std::move(made));
    return buffers_.back().get();
}

void WaylandWindow::PaintPending()
{
    const DisplayScale wanted = WantedScale();
    if (wanted != scale_) {
        SetScale(wanted);
    }
    if (!shown_ || !configured_ || (dirty_.empty() && !commitPending_)) {
        return;
    }
    if (dirty_.empty() && front_ != nullptr) {
        // New state (the input region) over the same picture.
        wl_surface_commit(surface_);
        commitPending_ = false;
        wl_display_flush(connection_.Display());
        return;
    }
    ShmBuffer* buffer = FreeBuffer();
    if (buffer == nullptr) {
        return;
    }
    Picture& pixels = buffer->Pixels();
    const Rect whole = pixels.Bounds();
    if (front_ == nullptr) {
        dirty_.assign(1, Rect{0, 0, size_.width, size_.height}); // a buffer with nothing shown yet
        buffer->stale.clear();
    }
    // What the other buffer showed since this one was last shown.
    if (front_ != nullptr && front_ != buffer) {
        for (const Rect& area : buffer->stale) {
            CopyArea(pixels, front_->Pixels(), area);
        }
    }
    buffer->stale.clear();

    std::vector<Rect> parts;
    parts.swap(dirty_); // a paint may invalidate again: that waits for the next round
    std::vector<Rect> damage;
    PictureCanvas canvas(pixels, scale_, &glyphs_);
    for (const Rect& area : parts) {
        canvas.Save();
        canvas.ClipTo(area);
        events_.Paint(canvas, area);
        canvas.Restore();
        const Rect screen = scale_.ToScreen(area).Intersected(whole);
        ApplyShapeAlpha(pixels, screen, shapeParts_);
        damage.push_back(screen);
    }
    for (const auto& other : buffers_) {
        if (other.get() != buffer) {
            for (const Rect& area : damage) {
                AddDirtyPart(other->stale, area);
            }
        }
    }
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    for (const Rect& area : damage) {
        wl_surface_damage_buffer(surface_, area.left, area.top, area.width, area.height);
    }
    wl_surface_commit(surface_);
    buffer->busy = true;
    front_ = buffer;
    commitPending_ = false;
    wl_display_flush(connection_.Display());
}

} // namespace zimbalo
