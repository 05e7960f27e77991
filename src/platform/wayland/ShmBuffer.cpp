#include "platform/wayland/ShmBuffer.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

namespace zimbalo {

namespace {

void Released(void* data, wl_buffer* /*buffer*/)
{
    static_cast<ShmBuffer*>(data)->busy = false;
}

const wl_buffer_listener kBufferListener = {.release = Released};

} // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, Size size)
{
    if (size.IsEmpty()) {
        return nullptr;
    }
    const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(size.height);
    const int fd = memfd_create("zimbalo-window", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    // Every page is written at once by the first frame: fault them in together.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    close(fd); // the compositor has its own handle now
    std::unique_ptr<ShmBuffer> result(new ShmBuffer);
    result->memory_ = memory;
    result->bytes_ = bytes;
    result->buffer_ =
        wl_shm_pool_create_buffer(pool, 0, size.width, size.height,
                                  static_cast<std::int32_t>(stride), WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool); // the buffer keeps what it needs of it
    wl_buffer_add_listener(result->buffer_, &kBufferListener, result.get());
    // The mapping is ours to end (the destructor); the handle only marks the
    // picture as the sole user of its pixels, so it draws in place.
    result->picture_ =
        Picture::WrapWritable(static_cast<Rgb*>(memory), size, size.width,
                              std::shared_ptr<const void>(memory, [](const void*) {}));
    return result;
}

ShmBuffer::~ShmBuffer()
{
    if (buffer_ != nullptr) {
        wl_buffer_destroy(buffer_);
    }
    picture_ = Picture();
    if (memory_ != nullptr) {
        munmap(memory_, bytes_);
    }
}

} // namespace zimbalo
