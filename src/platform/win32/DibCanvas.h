#pragma once
// A Canvas for a Win32 window at a scale other than 1 (DisplayScale.h): the
// window's pictures and fills go straight into the back buffer's pixels with a
// PictureCanvas, which reduces or enlarges the fine art to the scale; text goes
// through GDI onto the same buffer in a font of the scale's own size, at the
// scaled place of the line, cut to the same clip. GDI batches its drawing, so
// every text is flushed before the pixels are written again.

#include "widgets/Canvas.h"
#include "widgets/PictureCanvas.h"

#include <vector>

struct HDC__;

namespace zimbalo {

class GdiTextEngine;

class DibCanvas final : public Canvas {
public:
    // `pixels` are the buffer's (selected into `dc`), screen pixels at `scale`.
    DibCanvas(Picture& pixels, HDC__* dc, DisplayScale scale, const GdiTextEngine& text);

    void Save() override;
    void Restore() override;
    void Translate(Point by) override;
    void ClipTo(const Rect& rect) override;
    void UseKeyColour(Rgb key) override { pictures_.UseKeyColour(key); }

    void DrawPicture(Point at, const Picture& picture) override;
    void DrawFinePicture(Point at, const Picture& picture, const Picture& fine) override;
    void DrawFineOnly(Point at, Size size, const Picture& fine) override;
    void FillRect(const Rect& rect, Rgb colour) override;
    void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) override;

private:
    struct State {
        Point origin; // window pixels
        Rect clip;    // screen pixels
    };

    PictureCanvas pictures_;
    HDC__* dc_;
    DisplayScale scale_;
    const GdiTextEngine& text_;
    State state_;
    std::vector<State> saved_;
};

// `font` at the scale's own size: its height (an em or a cell height, by its
// sign) scaled and rounded as window edges are.
FontSpec ScaledFont(const FontSpec& font, DisplayScale scale);

} // namespace zimbalo
