#pragma once
// PictureCanvas: a Canvas that draws into a picture of ours, in software. The
// form composes the picture its shape is made from with it, and tests render a
// whole window with it to check pixels without any window system.
//
// Pictures are copied as they are (opaque, alpha byte included) and fills are
// solid, both cut to the clip. At a scale above 1 the target has that many
// pixels per window pixel each way: pictures are magnified by repeating their
// pixels, and fine pictures made at that scale are copied pixel for pixel. Text is
// drawn only by a canvas given a TextPainter: the shape never depends on
// lettering, and a back end that shows such a picture brings its own.

#include "widgets/Canvas.h"
#include "widgets/TextPainter.h"

#include <vector>

namespace zimbalo {

class PictureCanvas final : public Canvas {
public:
    // Draws into `target`, which must outlive the canvas, at `scale` target
    // pixels per window pixel; a shared or wrapped picture becomes a private copy
    // first (Picture::MutableRow).
    // Text goes to `text`, if any, which must outlive the canvas.
    explicit PictureCanvas(Picture& target, int scale = 1, const TextPainter* text = nullptr);

    void Save() override;
    void Restore() override;
    void Translate(Point by) override;
    void ClipTo(const Rect& rect) override;

    void DrawPicture(Point at, const Picture& picture) override;
    void DrawFinePicture(Point at, const Picture& picture, const Picture& fine) override;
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

    Picture& target_;
    const TextPainter* text_;
    Rgb* top_ = nullptr;
    std::ptrdiff_t stride_ = 0;
    int scale_ = 1;
    State state_;
    std::vector<State> saved_;
};

} // namespace zimbalo
