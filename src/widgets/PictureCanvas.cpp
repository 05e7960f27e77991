/*
 * Draws canvas calls straight into a picture's pixels. Callers speak in window pixels; ToTarget
 * adds the current origin and multiplies by the scale, and the result is cut to a clip already
 * held in target pixels. Origin and clip form one state, which Save pushes and Restore brings
 * back.
 */
#include "widgets/PictureCanvas.h"

#include <algorithm>

namespace zimbalo {

PictureCanvas::PictureCanvas(Picture& target, int scale, const TextPainter* text)
    : target_(target), text_(text), scale_(std::max(scale, 1))
{
    if (!target.IsNull()) {
        // MutableRow may replace the target with a private copy, so the stride is read after it: a
        // bottom-up picture 64 wide, wrapped at stride -64, comes back with stride 64.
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
    // A Restore without a matching Save changes nothing.
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void PictureCanvas::Translate(Point by)
{
    state_.origin = state_.origin + by;
}

Rect PictureCanvas::ToTarget(const Rect& rect) const
{
    // The origin is in window pixels, so it is added before scaling. At scale 2 and origin (10,
    // 5), {3, 4, 20, 8} becomes {26, 18, 40, 16}.
    const Rect placed = rect.Translated(state_.origin);
    return {placed.left * scale_, placed.top * scale_, placed.width * scale_,
            placed.height * scale_};
}

void PictureCanvas::ClipTo(const Rect& rect)
{
    // The clip can only shrink here; Restore is the way to widen it again.
    state_.clip = state_.clip.Intersected(ToTarget(rect));
}

void PictureCanvas::Copy(const Picture& picture, const Rect& placed, int magnify)
{
    const Rect area = placed.Intersected(state_.clip);
    for (int y = area.top; y < area.Bottom(); ++y) {
        // Source pixels are counted from `placed`, not from the cut area, so clipping does not
        // shift the picture. Magnified by 2 with placed.left 10 and the clip starting at 13,
        // columns 13, 14 and 15 take source pixels 1, 2 and 2.
        const Rgb* row = picture.Row((y - placed.top) / magnify);
        Rgb* to = Pixels(area.left, y);
        if (magnify == 1) {
            const Rgb* from = row + (area.left - placed.left);
            std::copy(from, from + area.width, to);
            continue;
        }
        for (int x = area.left; x < area.Right(); ++x) {
            *to++ = row[(x - placed.left) / magnify];
        }
    }
}

void PictureCanvas::DrawPicture(Point at, const Picture& picture)
{
    Copy(picture, ToTarget(picture.Bounds().Translated(at)), scale_);
}

void PictureCanvas::DrawFinePicture(Point at, const Picture& picture, const Picture& fine)
{
    const Size fineSize{picture.Width() * kFineScale, picture.Height() * kFineScale};
    // A canvas of another scale, or a copy of the wrong size, falls back to magnifying the plain
    // picture.
    if (scale_ != kFineScale || fine.GetSize() != fineSize) {
        DrawPicture(at, picture);
        return;
    }
    Copy(fine, ToTarget(picture.Bounds().Translated(at)), 1);
}

void PictureCanvas::FillRect(const Rect& rect, Rgb colour)
{
    const Rect area = ToTarget(rect).Intersected(state_.clip);
    for (int y = area.top; y < area.Bottom(); ++y) {
        std::fill_n(Pixels(area.left, y), area.width, colour);
    }
}

void PictureCanvas::DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour)
{
    if (text_ != nullptr && top_ != nullptr) {
        // Only the corner matters, so the rectangle is empty; the painter is handed the clip to
        // cut the letters itself.
        const Rect line = ToTarget({at.x, at.y, 0, 0});
        text_->DrawText(target_, line.TopLeft(), state_.clip, scale_, text, font, colour);
    }
}

} // namespace zimbalo
