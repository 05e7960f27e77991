/*
 * Carries out the toolkit's drawing calls on a GDI context that the canvas borrows and never
 * frees. The constructor sets the text mode and alignment that DrawText relies on, while Translate
 * and ClipTo change context state that Save and Restore bracket. Fonts come from the text engine,
 * which keeps owning them.
 */
#include "platform/win32/GdiCanvas.h"

#include "platform/win32/GdiText.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <climits>

namespace zimbalo {

namespace {

COLORREF ColourRef(Rgb colour)
{
    return RGB(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace

GdiCanvas::GdiCanvas(HDC__* dc, const GdiTextEngine& text) : dc_(dc), text_(text)
{
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

void GdiCanvas::Save()
{
    SaveDC(dc_);
}

void GdiCanvas::Restore()
{
    // -1 undoes the latest SaveDC, so nested Save and Restore pairs unwind in reverse order.
    RestoreDC(dc_, -1);
}

void GdiCanvas::Translate(Point by)
{
    OffsetViewportOrgEx(dc_, by.x, by.y, nullptr);
}

void GdiCanvas::ClipTo(const Rect& rect)
{
    IntersectClipRect(dc_, rect.left, rect.top, rect.Right(), rect.Bottom());
}

void GdiCanvas::DrawPicture(Point at, const Picture& picture)
{
    if (picture.IsNull()) {
        return;
    }
    // GDI addresses a DIB as rows of exactly its width, top-down (negative
    // height) from the first row in memory or bottom-up from the last.
    const std::ptrdiff_t width = picture.Width();
    Picture packed;
    const Picture* source = &picture;
    // Strides count pixels: a picture 5 wide with a stride of 8, such as a cut from a wider one,
    // is copied, while 5 or -5 is used in place.
    if (picture.Stride() != width && picture.Stride() != -width) {
        packed = picture.Copy(picture.Bounds());
        source = &packed;
    }
    const bool topDown = source->Stride() > 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = source->Width();
    info.bmiHeader.biHeight = topDown ? -source->Height() : source->Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // GDI wants the lowest address. With a negative stride row 0 lies last in memory, so the
    // picture's bottom row is where the block begins.
    const Rgb* lowest = topDown ? source->Row(0) : source->Row(source->Height() - 1);
    SetDIBitsToDevice(dc_, at.x, at.y, static_cast<DWORD>(source->Width()),
                      static_cast<DWORD>(source->Height()), 0, 0, 0,
                      static_cast<UINT>(source->Height()), lowest, &info, DIB_RGB_COLORS);
}

void GdiCanvas::FillRect(const Rect& rect, Rgb colour)
{
    if (rect.IsEmpty()) {
        return;
    }
    const RECT area{rect.left, rect.top, rect.Right(), rect.Bottom()};
    // The stock DC brush takes its colour from the context, so no brush is made or freed per fill.
    SetDCBrushColor(dc_, ColourRef(colour));
    ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour)
{
    if (text.empty()) {
        return;
    }
    // Capped so that the length, one wide character per byte, fits the int TextOutW takes.
    const std::wstring wide = WideFromLatin1(text.substr(0, INT_MAX));
    const HGDIOBJ previous = SelectObject(dc_, text_.FontOf(font));
    SetTextColor(dc_, ColourRef(colour));
    TextOutW(dc_, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(dc_, previous);
}

} // namespace zimbalo
