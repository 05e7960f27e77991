#pragma once
// A window's back buffer: a picture of ours, in screen pixels, that a paint draws
// into and then puts on the window for the part it painted, so the window never
// shows a half-drawn frame.
//
// The window's visual stores pixels as its PixelFormat says. Where that is our
// pictures' own layout (8-8-8 at 32 bits), the picture goes to the server as it
// is; otherwise the part put is converted first (at depth 8, 15, 16 and 30,
// say). With MIT-SHM (a local server that has it) what the server reads lives
// in a shared memory segment: the picture itself, or the converted pixels;
// no copy through the connection. Otherwise the pixels go in PutImage
// requests, in strips of whole rows that fit the server's request size.

#include "platform/x11/PixelFormat.h"
#include "widgets/Geometry.h"
#include "widgets/Picture.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zimbalo {

// Puts `part` of `picture` on `drawable` at the same place moved by `shift`, in
// PutImage strips, converted to `format` on the way unless it is the picture's
// own; `strip` holds converted pixels on their way.
void PutPictureStrips(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                      const Picture& picture, const Rect& part, const PixelFormat& format,
                      std::uint8_t depth, std::vector<std::uint8_t>& strip, Point shift = {});

class BackBuffer {
public:
    // `shared`: try shared memory (the server has it and is on this machine).
    // `format` and `depth` are the window's visual's.
    BackBuffer(xcb_connection_t* connection, bool shared, const PixelFormat& format,
               std::uint8_t depth);
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The picture of `size`, made anew (unspecified pixels) when the size
    // changed; after the server has read what was put last, so it may be
    // changed. Null when no memory could be had.
    Picture& PictureFor(Size size);
    // Puts `area` of the picture on `drawable` at the same place, or at `to`
    // (a band of the window's rows, drawn at their place on it).
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const Rect& area)
    {
        Put(drawable, gc, area, area.TopLeft());
    }
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const Rect& area, Point to);

    bool IsShared() const { return segment_ != 0; }

private:
    struct Segment;
    std::shared_ptr<Segment> MakeSegment(std::size_t bytes);
    void AwaitRead();

    xcb_connection_t* connection_;
    bool shared_;
    const PixelFormat& format_;
    std::uint8_t depth_;
    std::uint32_t segment_ = 0;          // the shared segment's id on the server, 0: none
    std::shared_ptr<Segment> converted_; // the converted pixels, when shared
    Picture picture_;
    std::vector<std::uint8_t> strip_; // converted pixels on their way
    bool putPending_ = false;         // a shared put may not have been read yet
};

} // namespace zimbalo
