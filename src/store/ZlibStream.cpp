#include "store/ZlibStream.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace zimbalo {

namespace {

constexpr std::size_t BufferSize = std::size_t{16} * 1024;

// zlib's memory through the global operator new, so that allocation counters
// (the benchmark's) see the whole cost of a stream.
voidpf Allocate(voidpf /*opaque*/, uInt items, uInt size)
{
    const std::size_t bytes = static_cast<std::size_t>(items) * size;
    return ::operator new(bytes, std::nothrow);
}

void Release(voidpf /*opaque*/, voidpf address)
{
    ::operator delete(address);
}

[[noreturn]] void CompressionFailed()
{
    throw ECompressionError("error");
}

[[noreturn]] void DecompressionFailed()
{
    throw EDecompressionError("error");
}

uInt Chunk(std::int64_t left)
{
    return static_cast<uInt>(std::min<std::int64_t>(left, std::numeric_limits<uInt>::max()));
}

} // namespace

int ZlibLevel(TCompressionLevel level)
{
    switch (level) {
    case TCompressionLevel::clNone:
        return Z_NO_COMPRESSION;
    case TCompressionLevel::clFastest:
        return Z_BEST_SPEED;
    case TCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax:
        return Z_BEST_COMPRESSION;
    }
    return Z_BEST_COMPRESSION + 1; // no level: zlib refuses it, so the stream fails
}

namespace detail {

// One z_stream with its buffer. `live` says whether zlib holds state that its
// End function must release; the destructor does so on every path.
struct ZlibState {
    explicit ZlibState(bool forDeflate) : deflating(forDeflate), buffer(new Bytef[BufferSize])
    {
        stream.zalloc = Allocate;
        stream.zfree = Release;
        stream.opaque = nullptr;
    }
    ~ZlibState() { End(); }
    ZlibState(const ZlibState&) = delete;
    ZlibState& operator=(const ZlibState&) = delete;

    void End()
    {
        if (live) {
            if (deflating) {
                deflateEnd(&stream);
            } else {
                inflateEnd(&stream);
            }
            live = false;
        }
    }

    z_stream stream{};
    bool deflating;
    bool live = false;
    std::unique_ptr<Bytef[]> buffer;
};

} // namespace detail

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& target)
    : target_(target), state_(std::make_unique<detail::ZlibState>(true))
{
    if (deflateInit2(&state_->stream, ZlibLevel(level), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        CompressionFailed();
    }
    state_->live = true;
}

TCompressionStream::~TCompressionStream() = default;

// Runs deflate over the pending input with `flush`, writing every full buffer
// to the target; with Z_FINISH, until the stream is complete.
void TCompressionStream::Deflate(int flush)
{
    z_stream& z = state_->stream;
    for (;;) {
        z.next_out = state_->buffer.get();
        z.avail_out = BufferSize;
        const int result = deflate(&z, flush);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            CompressionFailed();
        }
        const auto produced = static_cast<std::int64_t>(BufferSize - z.avail_out);
        target_.WriteBuffer(state_->buffer.get(), produced);
        if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) {
            return;
        }
        if (result == Z_BUF_ERROR && produced == 0) {
            // No progress with room to spare: zlib's promise is broken.
            CompressionFailed();
        }
    }
}

std::int64_t TCompressionStream::Write(const void* buffer, std::int64_t count)
{
    if (!state_->live) {
        throw ECompressionError("Invalid stream operation");
    }
    if (count <= 0) {
        return 0;
    }
    z_stream& z = state_->stream;
    const auto* bytes = static_cast<const Bytef*>(buffer);
    std::int64_t left = count;
    while (left > 0) {
        const uInt chunk = Chunk(left);
        z.next_in = const_cast<Bytef*>(bytes); // zlib's API is not const-correct
        z.avail_in = chunk;
        Deflate(Z_NO_FLUSH);
        bytes += chunk;
        left -= chunk;
    }
    return count;
}

void TCompressionStream::Close()
{
    if (!state_->live) {
        return;
    }
    state_->stream.next_in = nullptr;
    state_->stream.avail_in = 0;
    Deflate(Z_FINISH);
    state_->End();
}

std::int64_t TCompressionStream::Read(void* /*buffer*/, std::int64_t /*count*/)
{
    throw ECompressionError("Invalid stream operation");
}

std::int64_t TCompressionStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (offset == 0 && origin == TSeekOrigin::soCurrent) {
        return static_cast<std::int64_t>(state_->stream.total_in);
    }
    throw ECompressionError("Invalid stream operation");
}

void TCompressionStream::SetSize(std::int64_t /*size*/)
{
    throw ECompressionError("Invalid stream operation");
}

TDecompressionStream::TDecompressionStream(TStream& source)
    : source_(source), state_(std::make_unique<detail::ZlibState>(false))
{
    state_->stream.next_in = state_->buffer.get();
    state_->stream.avail_in = 0;
    if (inflateInit2(&state_->stream, 15) != Z_OK) {
        DecompressionFailed();
    }
    state_->live = true;
}

TDecompressionStream::~TDecompressionStream() = default;

void TDecompressionStream::Close()
{
    state_->End();
    ended_ = true;
}

std::int64_t TDecompressionStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0 || ended_) {
        return 0;
    }
    z_stream& z = state_->stream;
    auto* out = static_cast<Bytef*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        if (z.avail_in == 0) {
            const std::int64_t got = source_.Read(state_->buffer.get(), BufferSize);
            if (got <= 0) {
                DecompressionFailed(); // the source ends inside the zlib stream
            }
            z.next_in = state_->buffer.get();
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = out + done;
        z.avail_out = Chunk(count - done);
        const uInt before = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        done += before - z.avail_out;
        if (result == Z_STREAM_END) {
            // Give back what was read past the end, so the source stands behind it.
            source_.Seek(-static_cast<std::int64_t>(z.avail_in), TSeekOrigin::soCurrent);
            z.avail_in = 0;
            ended_ = true;
            complete_ = true;
            state_->End();
            break;
        }
        if (result != Z_OK && !(result == Z_BUF_ERROR && z.avail_in == 0)) {
            DecompressionFailed();
        }
    }
    return done;
}

void TDecompressionStream::ExpectEnd()
{
    // One byte asked for: an intact stream gives none and reaches Z_STREAM_END,
    // which is where zlib checks the Adler-32 value.
    Bytef extra = 0;
    if (Read(&extra, 1) != 0 || !complete_) {
        DecompressionFailed();
    }
}

std::int64_t TDecompressionStream::Write(const void* /*buffer*/, std::int64_t /*count*/)
{
    throw EDecompressionError("Invalid stream operation");
}

std::int64_t TDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    if (offset == 0 && origin == TSeekOrigin::soCurrent) {
        return static_cast<std::int64_t>(state_->stream.total_out);
    }
    throw EDecompressionError("Invalid stream operation");
}

void TDecompressionStream::SetSize(std::int64_t /*size*/)
{
    throw EDecompressionError("Invalid stream operation");
}

} // namespace zimbalo
