#include "widgets/PictureCanvas.h"

#include <algorithm>

namespace zimbalo {

PictureCanvas::PictureCanvas(Picture& target)
{
    if (!target.IsNull()) {
        top_ = target.MutableRow(0);
        stride_ = target.Stride();
    }
    state_.clip = target.Bounds();
}

void PictureCanvas::Save()
{
    saved_.push_back(state_);
}

void PictureCanvas::Restore()
{
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void PictureCanvas::Translate(Point by)
{
    state_.origin = state_.origin + by;
}

void PictureCanvas::ClipTo(const Rect& rect)
{
    state_.clip = state_.clip.Intersected(rect.Translated(state_.origin));
}

void PictureCanvas::DrawPicture(Point at, const Picture& picture)
{
    const Rect placed = picture.Bounds().Translated(state_.origin + at);
    const Rect area = placed.Intersected(state_.clip);
    for (int y = area.top; y < area.Bottom(); ++y) {
        const Rgb* from = picture.Row(y - placed.top) + (area.left - placed.left);
        std::copy(from, from + area.width, Pixels(area.left, y));
    }
}

void PictureCanvas::FillRect(const Rect& rect, Rgb colour)
{
    const Rect area = rect.Translated(state_.origin).Intersected(state_.clip);
    for (int y = area.top; y < area.Bottom(); ++y) {
        std::fill_n(Pixels(area.left, y), area.width, colour);
    }
}

void PictureCanvas::DrawText(Point /*at*/, std::string_view /*text*/, const FontSpec& /*font*/, Rgb /*colour*/) {}

} // namespace zimbalo
