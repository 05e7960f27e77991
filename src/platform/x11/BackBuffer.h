#pragma once
// A window's back buffer: a picture of ours, in screen pixels, that a paint draws
// into and then puts on the window for the part it painted, so the window never
// shows a half-drawn frame.
//
// With MIT-SHM (a local server that has it) the pixels live in a shared memory
// segment the server reads them from: no copy through the connection, and no
// private memory of ours. Otherwise they are ours and go in PutImage requests,
// in strips of whole rows that fit the server's request size. The window must
// have a depth of 24 with 32 bits per pixel, the layout of a Picture.

#include "widgets/Geometry.h"
#include "widgets/Picture.h"

#include <xcb/xcb.h>

#include <cstdint>

namespace zimbalo {

class BackBuffer {
public:
    // `shared`: try shared memory (the server has it and is on this machine).
    BackBuffer(xcb_connection_t* connection, bool shared);
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The picture of `size`, made anew (unspecified pixels) when the size
    // changed; after the server has read what was put last, so it may be
    // changed. Null when no memory could be had.
    Picture& PictureFor(Size size);
    // Puts `area` of the picture on `drawable` at the same place.
    void Put(xcb_drawable_t drawable, xcb_gcontext_t gc, std::uint8_t depth, const Rect& area);

    bool IsShared() const { return shared_; }

private:
    Picture MakeShared(Size size);
    void AwaitRead();

    xcb_connection_t* connection_;
    bool shared_;
    std::uint32_t segment_ = 0; // the shared segment's id on the server, 0: none
    Picture picture_;
    bool putPending_ = false; // a shared put may not have been read yet
};

} // namespace zimbalo
