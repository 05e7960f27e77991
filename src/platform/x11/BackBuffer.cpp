/*
 * Keeps the picture a window is drawn into and sends parts of it to the X server, through shared
 * memory where that works and in PutImage strips otherwise. A paint calls PictureFor, draws, then
 * calls Put. With shared memory the server reads the pixels some time after Put returns, so
 * putPending_ records an outstanding read and AwaitRead waits it out before the memory is written
 * again. The segment is held through shared pointers, by the picture itself or by converted_.
 */
#include "platform/x11/BackBuffer.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace zimbalo {

// A shared segment attached here and on the server; let go of on both sides
// when the last user of it goes.
struct BackBuffer::Segment {
    Segment(xcb_connection_t* server, std::uint32_t id, void* at)
        : connection(server), segment(id), address(at)
    {
    }
    ~Segment()
    {
        // The detach travels on the same connection as the puts, so puts sent earlier are still
        // carried out first. The connection must therefore outlive every Segment.
        xcb_shm_detach(connection, segment);
        shmdt(address);
    }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    xcb_connection_t* connection;
    std::uint32_t segment;
    void* address;
};

BackBuffer::BackBuffer(xcb_connection_t* connection, bool shared, const PixelFormat& format,
                       std::uint8_t depth)
    : connection_(connection), shared_(shared), format_(format), depth_(depth)
{
}

std::shared_ptr<BackBuffer::Segment> BackBuffer::MakeSegment(std::size_t bytes)
{
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        return nullptr;
    }
    void* address = shmat(id, nullptr, 0);
    // shmat's failure value is the address -1.
    if (address == reinterpret_cast<void*>(-1)) { // NOLINT(performance-no-int-to-ptr)
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    const std::uint32_t segment = xcb_generate_id(connection_);
    // The checked attach waits for the server's answer, so a refusal is handled here instead of
    // turning up among the events, and the removal below cannot overtake the server's attach.
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment,
                                                              static_cast<std::uint32_t>(id), 0));
    // Marked for removal now: it goes when both sides have let go, even if we crash.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(address);
        return nullptr;
    }
    return std::make_shared<Segment>(connection_, segment, address);
}

Picture& BackBuffer::PictureFor(Size size)
{
    // Needed even when the size is unchanged, because the caller is about to draw over pixels the
    // server may still be reading.
    AwaitRead();
    if (picture_.GetSize() == size && !picture_.IsNull()) {
        return picture_;
    }
    // The old picture and segment are let go before new memory is asked for. segment_ goes back to
    // 0 so that Put takes the strip path unless a segment is made below.
    picture_ = {};
    converted_.reset();
    segment_ = 0;
    if (size.IsEmpty()) {
        return picture_;
    }
    if (shared_) {
        const std::size_t rowBytes = format_.RowBytes(size.width);
        auto segment = MakeSegment(rowBytes * static_cast<std::size_t>(size.height));
        // A server that cannot reach our memory (another machine, another IPC
        // namespace) is sent the pixels from now on.
        shared_ = segment != nullptr;
        // In the picture's own layout the caller draws straight into the segment, which the
        // picture then keeps alive. In any other format the picture gets ordinary memory below and
        // the segment holds only converted pixels.
        if (segment && format_.IsPictureLayout()) {
            segment_ = segment->segment;
            auto* pixels = static_cast<Rgb*>(segment->address);
            picture_ = Picture::WrapWritable(pixels, size, size.width, std::move(segment));
        } else if (segment) {
            segment_ = segment->segment;
            converted_ = std::move(segment);
        }
    }
    if (picture_.IsNull()) {
        picture_ = Picture::Blank(size);
    }
    return picture_;
}

void BackBuffer::AwaitRead()
{
    if (!putPending_) {
        return;
    }
    // The server handles requests in order: once it answers, it has read the pixels.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    putPending_ = false;
}

void BackBuffer::Put(xcb_drawable_t drawable, xcb_gcontext_t gc, const Rect& area, Point to)
{
    const Rect part = area.Intersected(picture_.Bounds());
    if (part.IsEmpty()) {
        return;
    }
    // Taken from the area before clipping, so the clipped part keeps its place: an area starting
    // at x = -5 put at x = 10 gives a shift of 15, and picture column 0 lands at 15.
    const Point shift = to - area.TopLeft();
    if (segment_ == 0) {
        PutPictureStrips(connection_, drawable, gc, picture_, part, format_, depth_, strip_, shift);
        return;
    }
    if (converted_) {
        AwaitRead(); // the segment is the server's until it has read it
        const std::size_t rowBytes = format_.RowBytes(picture_.Width());
        const auto pixelBytes = static_cast<std::size_t>(format_.BitsPerPixel() / 8);
        auto* bytes = static_cast<std::uint8_t*>(converted_->address);
        // The segment mirrors the whole picture, so each pixel has a fixed place: with 200 bytes a
        // row and 2 a pixel, row 3 from column 10 starts at byte 600 + 20 = 620. ConvertRow is
        // given the position on the drawable, not the one in the picture.
        for (int y = part.top; y < part.Bottom(); ++y) {
            format_.ConvertRow(picture_.Row(y) + part.left, part.width, part.left + shift.x,
                               y + shift.y,
                               bytes + static_cast<std::size_t>(y) * rowBytes +
                                   static_cast<std::size_t>(part.left) * pixelBytes);
        }
    }
    // The request names the full picture size and picks the part out of it by offset. It is only
    // queued here; nothing in this method flushes the connection.
    xcb_shm_put_image(
        connection_, drawable, gc, static_cast<std::uint16_t>(picture_.Width()),
        static_cast<std::uint16_t>(picture_.Height()), static_cast<std::uint16_t>(part.left),
        static_cast<std::uint16_t>(part.top), static_cast<std::uint16_t>(part.width),
        static_cast<std::uint16_t>(part.height), static_cast<std::int16_t>(part.left + shift.x),
        static_cast<std::int16_t>(part.top + shift.y), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
        segment_, 0);
    putPending_ = true;
}

void PutPictureStrips(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                      const Picture& picture, const Rect& part, const PixelFormat& format,
                      std::uint8_t depth, std::vector<std::uint8_t>& strip, Point shift)
{
    // Our own layout goes as whole rows, each strip one run of the picture's
    // memory; converted pixels only for the part.
    const bool asItIs = format.IsPictureLayout() && picture.Stride() == picture.Width();
    const int left = asItIs ? 0 : part.left;
    const int width = asItIs ? picture.Width() : part.width;
    const std::size_t rowBytes = format.RowBytes(width);
    // The server states its limit in units of four bytes.
    const std::size_t requestBytes =
        static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4;
    // Strips stay under the request limit and 4 MiB, less 64 bytes for the request's header. With
    // a limit of 262140 bytes and 4000 bytes a row that is 262076 / 4000 = 65 rows, so a part 150
    // rows high goes as 65, 65 and 20. At least one row is taken, or the loop would never advance.
    const int rowsPerStrip = std::max(
        1, static_cast<int>((std::min<std::size_t>(requestBytes, 1u << 22) - 64) / rowBytes));
    for (int top = part.top; top < part.Bottom(); top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, part.Bottom() - top);
        const std::uint8_t* data = nullptr;
        if (asItIs) {
            data = reinterpret_cast<const std::uint8_t*>(picture.Row(top));
        } else {
            // One buffer serves all strips: xcb has copied or written the data by the time
            // xcb_put_image returns, so the next round may overwrite it.
            strip.resize(rowBytes * static_cast<std::size_t>(rows));
            for (int row = 0; row < rows; ++row) {
                format.ConvertRow(picture.Row(top + row) + left, width, left + shift.x,
                                  top + row + shift.y,
                                  strip.data() + static_cast<std::size_t>(row) * rowBytes);
            }
            data = strip.data();
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(left + shift.x),
                      static_cast<std::int16_t>(top + shift.y), 0, depth,
                      static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)), data);
    }
}

} // namespace zimbalo
