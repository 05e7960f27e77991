// The form's painting, the composed picture and the shape made from it.

#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/PictureCanvas.h"
#include "widgets/Shape.h"

#include <algorithm>
#include <span>
#include <utility>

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

bool TForm::CoveredByControl(const Rect& area) const
{
    return std::any_of(controls_.begin(), controls_.end(), [&area](const TControl* control) {
        const Rect opaque = control->OpaqueArea().Translated(control->BoundsRect().TopLeft());
        return opaque.Intersected(area) == area;
    });
}

void TForm::Paint(Canvas& canvas, const Rect& dirty) noexcept
{
    try {
        if (transparentColor_) {
            canvas.UseKeyColour(ToRgb(transparentColorValue_));
        }
        const Rect area = dirty.Intersected(ClientRect());
        if (!CoveredByControl(area)) {
            canvas.FillRect(area, ToRgb(color_));
        }
        PaintControls(canvas, false);
    } catch (...) {
        HandleFailure(std::current_exception());
    }
}

namespace {

// The client-pixel picture of `fine` (at `scale`): a client pixel is `key`
// wherever any of its screen pixels is, and keeps its first screen pixel elsewhere.
Picture CoarseHoles(const Picture& fine, DisplayScale scale, Rgb key)
{
    Picture coarse = Picture::Blank(
        {scale.FromScreen(fine.Width() - 1) + 1, scale.FromScreen(fine.Height() - 1) + 1});
    for (int y = 0; y < coarse.Height(); ++y) {
        Rgb* to = coarse.MutableRow(y);
        for (int x = 0; x < coarse.Width(); ++x) {
            const Rect under = scale.ToScreen(Rect{x, y, 1, 1}).Intersected(fine.Bounds());
            Rgb pixel = fine.Pixel(under.TopLeft());
            for (int fy = under.top; fy < under.Bottom(); ++fy) {
                const Rgb* row = fine.Row(fy);
                if (std::any_of(row + under.left, row + under.Right(),
                                [key](Rgb p) { return SameColour(p, key); })) {
                    pixel = key;
                }
            }
            to[x] = pixel;
        }
    }
    return coarse;
}

// Whether none of the screen pixels behind the client pixel `point` at `scale`
// lies in one of the shape's rectangles `parts`.
bool OutsideShape(std::span<const Rect> parts, DisplayScale scale, Point point)
{
    const Rect fine = scale.ToScreen(Rect{point.x, point.y, 1, 1});
    return std::none_of(parts.begin(), parts.end(),
                        [&fine](const Rect& part) { return !part.Intersected(fine).IsEmpty(); });
}

// The composed picture at a scale handed out a band of rows at a time, each band
// composed when its first row is asked for.
class ComposedBands final : public PictureRows {
public:
    ComposedBands(const TForm& form, DisplayScale scale) : form_(form), scale_(scale) {}

    const Rgb* Row(int y) override
    {
        if (band_.IsNull() || y < first_ || y >= first_ + band_.Height()) {
            first_ = y - y % kBandRows;
            band_ = form_.ComposedRows(scale_, first_, kBandRows);
        }
        return band_.Row(y - first_);
    }

private:
    static constexpr int kBandRows = 64;

    const TForm& form_;
    DisplayScale scale_;
    Picture band_;
    int first_ = 0;
};

// A canvas that only notes whether anything would be drawn: the shape's picture
// carries no text, so text does not count.
class DrawingDetector final : public Canvas {
public:
    bool Drew() const { return drew_; }

    void Save() override {}
    void Restore() override {}
    void Translate(Point /*by*/) override {}
    void ClipTo(const Rect& /*rect*/) override {}
    void DrawPicture(Point /*at*/, const Picture& picture) override
    {
        drew_ = drew_ || !picture.IsNull();
    }
    void DrawFineOnly(Point /*at*/, Size size, const Picture& fine) override
    {
        drew_ = drew_ || (!size.IsEmpty() && !fine.IsNull());
    }
    void FillRect(const Rect& rect, Rgb /*colour*/) override { drew_ = drew_ || !rect.IsEmpty(); }
    void DrawText(Point /*at*/, std::string_view /*text*/, const FontSpec& /*font*/,
                  Rgb /*colour*/) override
    {
    }

private:
    bool drew_ = false;
};

} // namespace

bool TForm::PaintsShape(TControl& control)
{
    DrawingDetector detector;
    control.PaintShape(detector);
    return detector.Drew();
}

Picture TForm::ComposedPicture(DisplayScale scale) const
{
    if (scale.IsOne()) {
        if (ShapeLayers layers = HeldShapeLayers(); !layers.base.IsNull()) {
            Picture picture = layers.base; // shared until a patch is drawn on it
            for (const PicturePatch& patch : layers.patches) {
                PictureCanvas(picture).DrawPicture(patch.at, patch.picture);
            }
            return picture;
        }
    }
    const Size size = scale.ToScreen(size_);
    return ComposedRows(scale, 0, size.height);
}

Picture TForm::ComposedRows(DisplayScale scale, int firstRow, int rows) const
{
    const Size size = scale.ToScreen(size_);
    rows = std::min(rows, size.height - firstRow);
    Picture picture = Picture::Filled({size.width, rows}, ToRgb(color_));
    if (picture.IsNull()) {
        return picture;
    }
    PictureCanvas canvas(picture, scale);
    canvas.SetTargetOffset({0, firstRow});
    if (transparentColor_) {
        canvas.UseKeyColour(ToRgb(transparentColorValue_));
    }
    PaintControls(canvas, true);
    return picture;
}

TForm::ShapeLayers TForm::HeldShapeLayers() const
{
    // The first control that paints anything in the shape pass: an image of the
    // window's size at its top-left corner is the base as it is.
    auto painter = controls_.begin();
    for (; painter != controls_.end() && !PaintsShape(**painter); ++painter) {
    }
    if (painter == controls_.end()) {
        return {};
    }
    const auto* image = dynamic_cast<const TImage*>(*painter);
    if (image == nullptr || image->BoundsRect().TopLeft() != Point{0, 0} ||
        image->Picture().GetSize() != size_) {
        return {};
    }
    // Every later control that paints in the shape pass becomes a small picture
    // of its own area, the base's pixels with the control painted over them.
    // Controls that overlap would each need the other's pixels: then the whole
    // picture is composed instead.
    ShapeLayers layers{image->Picture(), {}};
    for (auto control = painter + 1; control != controls_.end(); ++control) {
        if (!PaintsShape(**control)) {
            continue;
        }
        const Rect area = (*control)->BoundsRect().Intersected(ClientRect());
        if (area.IsEmpty()) {
            continue;
        }
        const bool overlaps = std::any_of(
            layers.patches.begin(), layers.patches.end(), [&area](const PicturePatch& patch) {
                const Rect placed{patch.at.x, patch.at.y, patch.picture.Width(),
                                  patch.picture.Height()};
                return !area.Intersected(placed).IsEmpty();
            });
        if (overlaps) {
            return {};
        }
        Picture patch = layers.base.Copy(area);
        PictureCanvas canvas(patch);
        canvas.Translate((*control)->BoundsRect().TopLeft() - area.TopLeft());
        (*control)->PaintShape(canvas);
        layers.patches.push_back({area.TopLeft(), std::move(patch)});
    }
    return layers;
}

void TForm::UpdateShape()
{
    shapeDirty_ = false;
    shapeMade_ = true;
    shaped_ = false;
    shapeScale_ = {};
    shapeParts_.clear();
    if (!transparentColor_ || size_.IsEmpty()) {
        window_->SetShape({});
        return;
    }
    // The composed picture lives only while the rectangles are made from it; hit
    // tests use the rectangles.
    const Rgb key = ToRgb(transparentColorValue_);
    std::vector<Rect> parts;
    if (const DisplayScale scale = window_->Scale(); !scale.IsOne()) {
        // A dense screen: the shape of the pictures as they are drawn there.
        ComposedBands bands(*this, scale);
        parts = ShapeRects(scale.ToScreen(size_), bands, key);
        if (!parts.empty() && window_->SetScreenShape(parts, scale)) {
            shapeParts_ = std::move(parts);
            shapeScale_ = scale;
            shaped_ = true;
            return;
        }
        parts = ShapeRects(CoarseHoles(ComposedPicture(scale), scale, key), key);
    } else if (ShapeLayers layers = HeldShapeLayers(); !layers.base.IsNull()) {
        parts = ShapeRects(layers.base, layers.patches, key);
    } else {
        parts = ShapeRects(ComposedPicture(), key);
    }
    // A picture all in the key colour (its background could not be had) leaves
    // nothing to cut: the window stays the plain rectangle, as where the window
    // system cannot shape, and can still be moved and closed.
    shaped_ = window_->SetShape(parts) && !parts.empty();
    shapeParts_ = std::move(parts);
}

TControl* TForm::ControlAt(Point point) const
{
    if (!ClientRect().Contains(point)) {
        return nullptr;
    }
    if (shaped_ && OutsideShape(shapeParts_, shapeScale_, point)) {
        return nullptr; // not part of the shaped window
    }
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if ((*control)->HitTest(point)) {
            return *control;
        }
    }
    return nullptr;
}

} // namespace zimbalo
