// The form's painting, the composed picture and the shape made from it.

#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/PictureCanvas.h"
#include "widgets/Shape.h"

namespace zimbalo {

void TForm::PaintControls(Canvas& canvas, bool shape) const
{
    for (TControl* control : controls_) {
        canvas.Save();
        canvas.Translate(control->BoundsRect().TopLeft());
        if (shape) {
            control->PaintShape(canvas);
        } else {
            control->Paint(canvas);
        }
        canvas.Restore();
    }
}

void TForm::Paint(Canvas& canvas, const Rect& dirty) noexcept
{
    try {
        canvas.FillRect(dirty.Intersected(ClientRect()), ToRgb(color_));
        PaintControls(canvas, false);
    } catch (...) {
        HandleFailure(std::current_exception());
    }
}

Picture TForm::ComposedPicture() const
{
    Picture picture = Picture::Filled(size_, ToRgb(color_));
    PictureCanvas canvas(picture);
    PaintControls(canvas, true);
    return picture;
}

void TForm::UpdateShape()
{
    shapeDirty_ = false;
    shaped_ = false;
    if (!transparentColor_ || size_.IsEmpty()) {
        shape_ = {};
        window_->SetShape({});
        return;
    }
    shape_ = ComposedPicture();
    const std::vector<Rect> parts = ShapeRects(shape_, ToRgb(transparentColorValue_));
    // A picture all in the key colour (its background could not be had) leaves
    // nothing to cut: the window stays the plain rectangle, as where the window
    // system cannot shape, and can still be moved and closed.
    shaped_ = window_->SetShape(parts) && !parts.empty();
}

TControl* TForm::ControlAt(Point point) const
{
    if (!ClientRect().Contains(point)) {
        return nullptr;
    }
    if (shaped_ && shape_.Bounds().Contains(point) && SameColour(shape_.Pixel(point), ToRgb(transparentColorValue_))) {
        return nullptr;   // not part of the shaped window
    }
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if ((*control)->HitTest(point)) {
            return *control;
        }
    }
    return nullptr;
}

} // namespace zimbalo
