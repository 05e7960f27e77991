#include "platform/x11/BackBuffer.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace zimbalo {

namespace {

// A shared segment attached here and on the server; let go of on both sides
// when the last picture of it goes.
struct SharedSegment {
    SharedSegment(xcb_connection_t* server, std::uint32_t id, void* at)
        : connection(server), segment(id), address(at)
    {
    }
    ~SharedSegment()
    {
        xcb_shm_detach(connection, segment);
        shmdt(address);
    }
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;

    xcb_connection_t* connection;
    std::uint32_t segment;
    void* address;
};

} // namespace

BackBuffer::BackBuffer(xcb_connection_t* connection, bool shared)
    : connection_(connection), shared_(shared)
{
}

Picture BackBuffer::MakeShared(Size size)
{
    const std::size_t bytes =
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * sizeof(Rgb);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        return {};
    }
    void* address = shmat(id, nullptr, 0);
    // shmat's failure value is the address -1.
    if (address == reinterpret_cast<void*>(-1)) { // NOLINT(performance-no-int-to-ptr)
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    const std::uint32_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment,
                                                              static_cast<std::uint32_t>(id), 0));
    // Marked for removal now: it goes when both sides have let go, even if we crash.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(address);
        return {};
    }
    auto owner = std::make_shared<SharedSegment>(connection_, segment, address);
    segment_ = segment;
    return Picture::WrapWritable(static_cast<Rgb*>(address), size, size.width, std::move(owner));
}

Picture& BackBuffer::PictureFor(Size size)
{
    AwaitRead();
    if (picture_.GetSize() == size && !picture_.IsNull()) {
        return picture_;
    }
    picture_ = {};
    segment_ = 0;
    if (size.IsEmpty()) {
        return picture_;
    }
    if (shared_) {
        picture_ = MakeShared(size);
        // A server that cannot reach our memory (another machine, another IPC
        // namespace) is sent the pixels from now on.
        shared_ = !picture_.IsNull();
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

void BackBuffer::Put(xcb_drawable_t drawable, xcb_gcontext_t gc, std::uint8_t depth,
                     const Rect& area)
{
    const Rect part = area.Intersected(picture_.Bounds());
    if (part.IsEmpty()) {
        return;
    }
    const auto width = static_cast<std::uint16_t>(picture_.Width());
    if (segment_ != 0) {
        xcb_shm_put_image(
            connection_, drawable, gc, width, static_cast<std::uint16_t>(picture_.Height()),
            static_cast<std::uint16_t>(part.left), static_cast<std::uint16_t>(part.top),
            static_cast<std::uint16_t>(part.width), static_cast<std::uint16_t>(part.height),
            static_cast<std::int16_t>(part.left), static_cast<std::int16_t>(part.top), depth,
            XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
        putPending_ = true;
        return;
    }
    // Whole rows, so that each strip is one run of the picture's memory.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Rgb);
    const std::size_t requestBytes =
        static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
    const int rowsPerStrip = std::max(
        1, static_cast<int>((std::min<std::size_t>(requestBytes, 1u << 22) - 64) / rowBytes));
    for (int top = part.top; top < part.Bottom(); top += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, part.Bottom() - top);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, width,
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth,
                      static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                      reinterpret_cast<const std::uint8_t*>(picture_.Row(top)));
    }
}

} // namespace zimbalo
