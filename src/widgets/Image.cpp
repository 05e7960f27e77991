/*
 * Holds a control's bitmap and its optional fine copy, draws whichever of them is present and
 * turns a left press and release into a click. The stream and file loaders decode first and then
 * hand over to ShowPicture or ShowFinePicture, which swap the pixels and ask for a repaint and a
 * new window shape. A picture has to be loaded before its fine copy, because the copy is checked
 * against PictureSize.
 */
#include "widgets/Image.h"

#include "widgets/Canvas.h"
#include "widgets/Form.h"

#include <limits>
#include <utility>
#include <vector>

namespace zimbalo {

namespace {

// A whole bitmap file from the stream's position to its end. A memory stream
// (what the store hands out) is read in place: the background is almost a
// megabyte, four times that at the fine size.
Picture ReadBitmapFrom(TStream& stream)
{
    const std::int64_t count = stream.Size() - stream.Position();
    // The upper bound keeps the byte count within an int; an empty rest of the stream is refused
    // the same way.
    if (count <= 0 || count > std::numeric_limits<int>::max()) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    std::vector<std::uint8_t> copy;
    const std::uint8_t* bytes = nullptr;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        bytes = memory->Memory() + memory->Position();
        // Leaves the stream at its end, as ReadBuffer does in the other branch; bytes was taken
        // before the move.
        memory->Seek(0, TSeekOrigin::soEnd);
    } else {
        copy.resize(static_cast<std::size_t>(count));
        stream.ReadBuffer(copy.data(), count);
        bytes = copy.data();
    }
    return ReadBitmap({bytes, static_cast<std::size_t>(count)});
}

} // namespace

void TImage::LoadBitmapFromStream(TStream& stream)
{
    // A decoding error is thrown before ShowPicture runs, so the old picture stays.
    ShowPicture(ReadBitmapFrom(stream));
}

void TImage::LoadBitmap(std::shared_ptr<const BitmapFileBuffer> file)
{
    ShowPicture(ReadBitmap(std::move(file)));
}

void TImage::LoadFineBitmapFromStream(TStream& stream)
{
    ShowFinePicture(ReadBitmapFrom(stream));
}

void TImage::LoadFineBitmap(std::shared_ptr<const BitmapFileBuffer> file)
{
    ShowFinePicture(ReadBitmap(std::move(file)));
}

void TImage::ShowPicture(zimbalo::Picture picture)
{
    picture_ = std::move(picture);
    droppedSize_ = {};
    fine_ = {};
    FitToPicture();
    Invalidate();
    if (Parent() != nullptr) {
        Parent()->InvalidateShape();
    }
}

void TImage::ShowFinePicture(zimbalo::Picture fine)
{
    const Size size = PictureSize();
    // PictureSize still answers after DropPicturePixels, so a fine copy can be replaced then too.
    if (size.IsEmpty() ||
        fine.GetSize() != Size{size.width * kFineScale, size.height * kFineScale}) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    fine_ = std::move(fine);
    Invalidate();
    if (Parent() != nullptr) {
        Parent()->InvalidateShape();
    }
}

void TImage::DropPicturePixels()
{
    if (fine_.IsNull() || picture_.IsNull()) {
        return;
    }
    // The size must be saved before the pixels go: PictureSize, Paint and OpaqueArea rely on it
    // afterwards.
    droppedSize_ = picture_.GetSize();
    picture_ = {};
}

void TImage::DropFinePicture()
{
    if (fine_.IsNull() || picture_.IsNull()) {
        return; // without its own pixels the picture keeps the fine copy
    }
    fine_ = {};
    Invalidate();
    if (Parent() != nullptr) {
        Parent()->InvalidateShape();
    }
}

void TImage::SetAutoSize(bool value)
{
    autoSize_ = value;
    FitToPicture();
}

void TImage::FitToPicture()
{
    // With no picture pixels the bounds stay as they are.
    if (autoSize_ && !picture_.IsNull()) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
}

void TImage::Paint(Canvas& canvas)
{
    if (!fine_.IsNull() && picture_.IsNull()) {
        canvas.DrawFineOnly({0, 0}, droppedSize_, fine_);
    } else if (!fine_.IsNull()) {
        canvas.DrawFinePicture({0, 0}, picture_, fine_);
    } else if (!picture_.IsNull()) {
        canvas.DrawPicture({0, 0}, picture_);
    }
}

Rect TImage::OpaqueArea() const
{
    // A fine copy alone is always of the dropped picture's size (ShowFinePicture).
    const Size drawn = PictureSize();
    // A 300x200 picture in a 100x250 control gives 100x200. TForm::Paint skips its background fill
    // where this covers the dirty area, so claiming too much would leave pixels unpainted.
    return Rect{0, 0, drawn.width, drawn.height}.Intersected({0, 0, Width(), Height()});
}

void TImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Other buttons leave a left press as it is: its release still clicks.
    if (button == TMouseButton::mbLeft) {
        pressed_ = (shift & ssDouble) == 0;
    }
    TControl::MouseDown(button, shift, x, y);
}

void TImage::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    if (button != TMouseButton::mbLeft || !pressed_) {
        return;
    }
    // Cleared before the handler runs, and also for a release outside, so no press is left
    // pending. The form's capture sends releases here from outside the control, hence the range
    // check.
    pressed_ = false;
    if (x >= 0 && y >= 0 && x < Width() && y < Height()) {
        OnClick(this);
    }
}

const PropertyTable& TImage::Published() const
{
    // Built once, on the first call; the default of false matches the initial autoSize_.
    static const PropertyTable table =
        Publisher<TImage>(TControl::StaticPublished())
            .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, Stored::Default(false))
            .Event<TNotifyEvent>("OnClick", &TControl::OnClick)
            .Event<TMouseEvent>("OnMouseDown", &TControl::OnMouseDown)
            .Event<TNotifyEvent>("OnMouseEnter", &TControl::OnMouseEnter)
            .Event<TNotifyEvent>("OnMouseLeave", &TControl::OnMouseLeave)
            .Build();
    return table;
}

} // namespace zimbalo
