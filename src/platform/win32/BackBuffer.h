#pragma once
// A window's back buffer: a top-down 32-bit DIB section the size of the client
// area, selected into a memory device context of its own. A paint draws into it
// and copies the painted part to the window in one BitBlt, so the window never
// shows a half-drawn frame. Its pixels are also a Picture, written in place, for
// a window drawn in software at a scale (DibCanvas.h).

#include "widgets/Geometry.h"
#include "widgets/Picture.h"

struct HBITMAP__;
struct HDC__;

namespace zimbalo {

class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The context to draw a window of `size` into, made or remade when the size
    // changed; null when GDI has no memory for it (then nothing is painted).
    HDC__* DcFor(Size size);
    // The pixels of the context DcFor made last (null without one).
    Picture& Pixels() { return pixels_; }

private:
    void Release();

    HDC__* dc_ = nullptr;
    HBITMAP__* bitmap_ = nullptr;
    void* previous_ = nullptr; // the context's own bitmap, put back before ours is freed
    Size size_;
    Picture pixels_;
};

} // namespace zimbalo
