// A Win32 window's painting: through the back buffer, at 1 with GDI itself, at
// any other scale in software (DibCanvas.h).

#include "platform/win32/DibCanvas.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/Win32Window.h"

#include "platform/win32/Win32Api.h"

namespace zimbalo {

// Draws the dirty part into the back buffer and copies only that to the window. BeginPaint gives
// the dirty rectangle in screen pixels, so it is clipped against the screen size, not the form's
// own size_.
void Win32Window::Paint()
{
    PAINTSTRUCT paint{};
    HDC target = BeginPaint(handle_, &paint);
    const Size screenSize = ScreenSize();
    const Rect dirty = Rect::FromEdges(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                                       paint.rcPaint.bottom)
                           .Intersected({0, 0, screenSize.width, screenSize.height});
    HDC buffer = dirty.IsEmpty() ? nullptr : buffer_.DcFor(screenSize);
    if (target != nullptr && buffer != nullptr && scale_.IsOne()) {
        // The buffer's DC outlives this paint, so its clip is saved and put back; otherwise the
        // next paint would be held to this one's rectangle.
        const int saved = SaveDC(buffer);
        IntersectClipRect(buffer, dirty.left, dirty.top, dirty.Right(), dirty.Bottom());
        {
            // The inner block ends the canvas before RestoreDC takes its DC back to the saved
            // state.
            GdiCanvas canvas(buffer, text_);
            events_.Paint(canvas, dirty);
        }
        RestoreDC(buffer, saved);
    } else if (target != nullptr && buffer != nullptr) {
        // The window pixels behind the dirty screen pixels, painted whole.
        const Rect area = scale_.Covering(dirty).Intersected({0, 0, size_.width, size_.height});
        DibCanvas canvas(buffer_.Pixels(), buffer, scale_, text_);
        canvas.ClipTo(area);
        events_.Paint(canvas, area);
    }
    if (target != nullptr && buffer != nullptr) {
        BitBlt(target, dirty.left, dirty.top, dirty.width, dirty.height, buffer, dirty.left,
               dirty.top, SRCCOPY);
    }
    EndPaint(handle_, &paint);
}

void Win32Window::Invalidate(const Rect& area)
{
    const Rect screen = scale_.ToScreen(area);
    const RECT rect{screen.left, screen.top, screen.Right(), screen.Bottom()};
    // FALSE leaves the background unerased: Paint covers the area with finished pixels, and
    // erasing first would flicker.
    InvalidateRect(handle_, &rect, FALSE);
}

} // namespace zimbalo
