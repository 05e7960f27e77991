/*
 * Draws pictures, fills and text into a target picture in software. A request in window
 * coordinates goes through ToTarget and is cut to the clip. Pictures then take one of two routes:
 * Copy repeats whole pixels, Scaled hands everything else to the resampler. Origin and clip travel
 * together through Save and Restore; the target offset and key colour do not.
 */
#include "widgets/PictureCanvas.h"

#include "widgets/Resample.h"

#include <algorithm>

namespace zimbalo {

PictureCanvas::PictureCanvas(Picture& target, DisplayScale scale, const TextPainter* text)
    : target_(target), text_(text), scale_(scale)
{
    if (!target.IsNull()) {
        // MutableRow may detach and move the pixels, so it must run before the stride is read.
        top_ = target.MutableRow(0);
        stride_ = target.Stride();
    }
    state_.clip = target.Bounds();
}

// Scales below 1 count as 1; a scale of 2 becomes 8 quarters.
PictureCanvas::PictureCanvas(Picture& target, int scale, const TextPainter* text)
    : PictureCanvas(target, DisplayScale::FromQuarters(4 * std::max(scale, 1)), text)
{
}

// Saved states keep their old clip, so a later Restore brings back one made for the previous
// offset.
void PictureCanvas::SetTargetOffset(Point offset)
{
    offset_ = offset;
    state_.clip = target_.Bounds();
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

Rect PictureCanvas::ToTarget(const Rect& rect) const
{
    // The origin is added in window pixels, the offset subtracted in screen pixels: at scale 2, x
    // 3 with origin 5 and offset 4 gives 16 - 4 = 12.
    return scale_.ToScreen(rect.Translated(state_.origin)).Translated({-offset_.x, -offset_.y});
}

void PictureCanvas::ClipTo(const Rect& rect)
{
    state_.clip = state_.clip.Intersected(ToTarget(rect));
}

void PictureCanvas::Copy(const Picture& picture, const Rect& placed, int magnify)
{
    const Rect area = placed.Intersected(state_.clip);
    for (int y = area.top; y < area.Bottom(); ++y) {
        // Counting from the uncut top keeps the repeat in step under any clip: with magnify 2 and
        // top 10, y 13 reads row 1.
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

void PictureCanvas::Scaled(Point at, const Picture& source, int sourceScale, Size windowSize)
{
    const Rect area =
        ToTarget({at.x, at.y, windowSize.width, windowSize.height}).Intersected(state_.clip);
    DrawScaled(target_, area, source, {sourceScale, at + state_.origin, scale_, offset_}, key_);
}

void PictureCanvas::DrawPicture(Point at, const Picture& picture)
{
    // 6 quarters (1.5) must be resampled; 8 quarters repeat each pixel twice.
    if (scale_.Quarters() % 4 != 0) {
        Scaled(at, picture, 1, picture.GetSize());
        return;
    }
    Copy(picture, ToTarget(picture.Bounds().Translated(at)), scale_.Quarters() / 4);
}

void PictureCanvas::DrawFinePicture(Point at, const Picture& picture, const Picture& fine)
{
    const Size fineSize{picture.Width() * kFineScale, picture.Height() * kFineScale};
    // At 1 the picture itself is sharpest; at 3 the fine copy enlarged beats the
    // picture magnified by repeating its pixels.
    if (scale_.IsOne() || fine.GetSize() != fineSize) {
        DrawPicture(at, picture);
        return;
    }
    DrawFineOnly(at, picture.GetSize(), fine);
}

void PictureCanvas::DrawFineOnly(Point at, Size size, const Picture& fine)
{
    // A fine copy of the wrong size draws nothing, as there is no plain picture to fall back on.
    if (fine.GetSize() != Size{size.width * kFineScale, size.height * kFineScale}) {
        return;
    }
    if (scale_.Quarters() == 4 * kFineScale) {
        Copy(fine, ToTarget({at.x, at.y, size.width, size.height}), 1);
        return;
    }
    Scaled(at, fine, kFineScale, size);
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
        // Only the corner is converted, hence the empty size.
        const Rect line = ToTarget({at.x, at.y, 0, 0});
        text_->DrawText(target_, line.TopLeft(), state_.clip, scale_, text, font, colour);
    }
}

} // namespace zimbalo
