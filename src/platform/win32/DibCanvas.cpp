/*
 * Draws into one pixel buffer by two routes: pictures and fills through pictures_, text through
 * GDI. Save, Restore, Translate and ClipTo therefore act on both pictures_ and state_, and must go
 * on doing so for text to land and be cut where the pictures are. The context itself keeps no
 * origin or clip between calls; DrawText sets them up from state_ each time.
 */
#include "platform/win32/DibCanvas.h"

#include "platform/win32/GdiText.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <climits>

namespace zimbalo {

FontSpec ScaledFont(const FontSpec& font, DisplayScale scale)
{
    FontSpec scaled = font;
    // The sign is set aside while scaling, so both kinds of height round alike: at 1.5, -12
    // becomes -18 and 12 becomes 18.
    scaled.height = font.height < 0 ? -scale.ToScreen(-font.height) : scale.ToScreen(font.height);
    return scaled;
}

DibCanvas::DibCanvas(Picture& pixels, HDC__* dc, DisplayScale scale, const GdiTextEngine& text)
    : pictures_(pixels, scale), dc_(dc), scale_(scale), text_(text)
{
    state_.clip = pixels.Bounds();
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

void DibCanvas::Save()
{
    pictures_.Save();
    saved_.push_back(state_);
}

void DibCanvas::Restore()
{
    pictures_.Restore();
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void DibCanvas::Translate(Point by)
{
    pictures_.Translate(by);
    state_.origin = state_.origin + by;
}

void DibCanvas::ClipTo(const Rect& rect)
{
    pictures_.ClipTo(rect);
    state_.clip = state_.clip.Intersected(scale_.ToScreen(rect.Translated(state_.origin)));
}

void DibCanvas::DrawPicture(Point at, const Picture& picture)
{
    pictures_.DrawPicture(at, picture);
}

void DibCanvas::DrawFinePicture(Point at, const Picture& picture, const Picture& fine)
{
    pictures_.DrawFinePicture(at, picture, fine);
}

void DibCanvas::DrawFineOnly(Point at, Size size, const Picture& fine)
{
    pictures_.DrawFineOnly(at, size, fine);
}

void DibCanvas::FillRect(const Rect& rect, Rgb colour)
{
    pictures_.FillRect(rect, colour);
}

void DibCanvas::DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour)
{
    if (text.empty() || state_.clip.IsEmpty()) {
        return;
    }
    // The sum is scaled, not each part, so rounding happens once: at 1.25, 2 + 2 gives exactly 5,
    // while each 2 alone would be 2.5.
    const Point line = scale_.ToScreen(at + state_.origin);
    const std::wstring wide = WideFromLatin1(text.substr(0, INT_MAX));
    // IntersectClipRect can only narrow the clip, so the saved state must come back before the
    // next text, which may have a wider one. Restoring also deselects the engine's font.
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, state_.clip.left, state_.clip.top, state_.clip.Right(),
                      state_.clip.Bottom());
    SelectObject(dc_, text_.FontOf(ScaledFont(font, scale_)));
    SetTextColor(dc_, RGB(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    TextOutW(dc_, line.x, line.y, wide.c_str(), static_cast<int>(wide.size()));
    RestoreDC(dc_, saved);
    GdiFlush(); // before the next picture is written into the same pixels
}

} // namespace zimbalo
