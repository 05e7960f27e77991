#pragma once
// One wl_shm buffer of ARGB8888 pixels (premultiplied, the compositor's
// format every compositor has), in memory shared with the compositor through a
// memfd. The picture wraps those pixels for drawing in place. Busy from the
// commit that shows it until the compositor releases it: a busy buffer is
// never drawn into. `stale` lists what was drawn into the window's other
// buffers since this one was last shown, to be brought up to date first.

#include "widgets/Picture.h"

#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;

namespace zimbalo {

class ShmBuffer {
public:
    // Null when the memory or the buffer cannot be had.
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, Size size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    Picture& Pixels() { return picture_; }
    Size GetSize() const { return picture_.GetSize(); }
    bool busy = false;
    std::vector<Rect> stale;

private:
    ShmBuffer() = default;

    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    std::size_t bytes_ = 0;
    Picture picture_;
};

} // namespace zimbalo
