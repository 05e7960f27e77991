#pragma once
// A Canvas over a GDI device context, for one paint of a Win32 window (the
// window's back buffer, see BackBuffer.h).
//
// Save and Restore are SaveDC and RestoreDC, which keep the viewport origin and
// the clip region; Translate moves the viewport origin; ClipTo narrows the clip
// with IntersectClipRect, in the current (logical) coordinates. Pictures go to
// the context as 32-bit DIBs straight from their pixels (top-down, or bottom-up
// for a picture with a negative stride; any other stride is copied first). Text
// is drawn with the text engine's fonts, transparent, its cell's top at the
// line's top (TA_TOP), where the label measured it.

#include "widgets/Canvas.h"

struct HDC__;

namespace zimbalo {

class GdiTextEngine;

class GdiCanvas final : public Canvas {
public:
    GdiCanvas(HDC__* dc, const GdiTextEngine& text);

    void Save() override;
    void Restore() override;
    void Translate(Point by) override;
    void ClipTo(const Rect& rect) override;

    void DrawPicture(Point at, const Picture& picture) override;
    void FillRect(const Rect& rect, Rgb colour) override;
    void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) override;

private:
    HDC__* dc_;
    const GdiTextEngine& text_;
};

} // namespace zimbalo
