#pragma once
// PictureCanvas: a Canvas that draws into a picture of ours, in software. The
// form composes the picture its shape is made from with it, the X11 back end
// draws its window with it, and tests render a whole window with it to check
// pixels without any window system.
//
// The target has `scale` (DisplayScale.h) pixels per window pixel each way, and
// its top-left pixel may be any screen pixel of the window (SetTargetOffset: a
// band of rows). At scale 1 pictures are copied as they are (opaque, alpha byte
// included); at a whole scale they are magnified by repeating their pixels, and
// fine pictures at kFineScale are copied pixel for pixel; at any other scale
// both are area-averaged (Resample.h) from the best art there is: the fine copy
// where there is one, reduced or enlarged. Fills are solid; everything is cut to
// the clip, rectangles at the scale's edges. Text is drawn only by a canvas
// given a TextPainter: the shape never depends on lettering, and a back end that
// shows such a picture brings its own.

#include "widgets/Canvas.h"
#include "widgets/DisplayScale.h"
#include "widgets/TextPainter.h"

#include <optional>
#include <vector>

namespace zimbalo {

class PictureCanvas final : public Canvas {
public:
    // Draws into `target`, which must outlive the canvas; a shared or wrapped
    // picture becomes a private copy first (Picture::MutableRow).
    // Text goes to `text`, if any, which must outlive the canvas.
    explicit PictureCanvas(Picture& target, DisplayScale scale = {},
                           const TextPainter* text = nullptr);
    // The same at a whole `scale`.
    PictureCanvas(Picture& target, int scale, const TextPainter* text = nullptr);

    // Target pixel (0, 0) is screen pixel `offset` of the window; the clip
    // becomes the whole target again.
    void SetTargetOffset(Point offset);

    void Save() override;
    void Restore() override;
    void Translate(Point by) override;
    void ClipTo(const Rect& rect) override;
    void UseKeyColour(Rgb key) override { key_ = key; }

    void DrawPicture(Point at, const Picture& picture) override;
    void DrawFinePicture(Point at, const Picture& picture, const Picture& fine) override;
    // At 1 the fine copy reduced, as at any other scale.
    void DrawFineOnly(Point at, Size size, const Picture& fine) override;
    void FillRect(const Rect& rect, Rgb colour) override;
    void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) override;

private:
    struct State {
        Point origin;
        Rect clip; // in the target's pixels
    };

    Rgb* Pixels(int x, int y) { return top_ + y * stride_ + x; }
    // A rectangle of window pixels (current coordinates) in target pixels.
    Rect ToTarget(const Rect& rect) const;
    // `picture`, each of its pixels `magnify` times each way, over `placed`
    // (target pixels), cut to the clip.
    void Copy(const Picture& picture, const Rect& placed, int magnify);
    // `source` at `sourceScale` pixels per window pixel, its corner at `at`.
    void Scaled(Point at, const Picture& source, int sourceScale, Size windowSize);

    Picture& target_;
    const TextPainter* text_;
    Rgb* top_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    DisplayScale scale_;
    Point offset_;
    std::optional<Rgb> key_;
    State state_;
    std::vector<State> saved_;
};

} // namespace zimbalo
