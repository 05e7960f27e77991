#pragma once
// zlib streams: TCompressionStream deflates what is written to it into a target
// stream; TDecompressionStream inflates a source stream as it is read.
//
// Both speak zlib streams (RFC 1950 around RFC 1951 deflate data) made with the
// deflate method, a 15-bit window, memory level 8, the default strategy and no
// preset dictionary. The level comes from TCompressionLevel:
//   clNone 0 (stored blocks; the data store never asks for it), clFastest 1,
//   clDefault zlib's default (-1, which zlib takes as 6), clMax 9.
//
// TCompressionStream(level, target): Write deflates its bytes and appends the
// output at the target's position as it comes. Close() finishes the zlib stream
// (final block and Adler-32 check value), writes the rest and releases zlib's
// state; closing twice does nothing more. The destructor releases the state on
// every path but finishes nothing: a stream abandoned after a failure is left cut
// short in the target. A zlib failure is ECompressionError "error"; the target's
// own write failure passes through. Reading, resizing and seeking anywhere but to
// the current position (which counts the bytes taken in) are ECompressionError
// "Invalid stream operation".
//
// TDecompressionStream(source): reads the zlib stream from the source's position
// at construction. Read inflates straight into the caller's buffer and gives fewer
// bytes than asked only at the end of the zlib stream; the source is then left
// just behind it. Damaged data, a stream that asks for a dictionary, and a source
// that ends before the zlib stream does are EDecompressionError "error", raised as
// soon as inflating meets them. Nothing is allocated in proportion to what the
// data claim: only fixed buffers and zlib's own state. Seeking anywhere but to the
// current position (which counts the bytes handed out) is EDecompressionError
// "Invalid stream operation".
// Read stops where the caller's count does, so a reader that knows how much
// content to expect calls ExpectEnd() after taking it: the zlib stream must end
// right there, and zlib compares its Adler-32 check value only at that end.
// Content left over, a stream cut short before its final block or check value,
// and a check value that does not match are EDecompressionError "error".
//
// zlib's state is taken with the global operator new, so allocation counters see it.

#include "base/Errors.h"
#include "toolkit/Stream.h"

#include <cstdint>
#include <memory>

namespace zimbalo {

enum class TCompressionLevel : std::uint8_t { clNone, clFastest, clDefault, clMax };

ZIMBALO_EXCEPTION_CLASS(EZlibError, Exception);
ZIMBALO_EXCEPTION_CLASS(ECompressionError, EZlibError);
ZIMBALO_EXCEPTION_CLASS(EDecompressionError, EZlibError);

// The zlib level of each setting: 0, 1, -1 (zlib's default) and 9. A value
// outside the enumeration gets a level zlib refuses, so making a compressor with
// it is ECompressionError "error" rather than a silent default.
int ZlibLevel(TCompressionLevel level);

namespace detail {
struct ZlibState;
}

class TCompressionStream : public TStream {
public:
    ZIMBALO_CLASS_NAME(TCompressionStream)

    TCompressionStream(TCompressionLevel level, TStream& target);
    ~TCompressionStream() override;
    TCompressionStream(const TCompressionStream&) = delete;
    TCompressionStream& operator=(const TCompressionStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    void Close();

private:
    void Deflate(int flush);

    TStream& target_;
    std::unique_ptr<detail::ZlibState> state_;
};

class TDecompressionStream : public TStream {
public:
    ZIMBALO_CLASS_NAME(TDecompressionStream)

    explicit TDecompressionStream(TStream& source);
    ~TDecompressionStream() override;
    TDecompressionStream(const TDecompressionStream&) = delete;
    TDecompressionStream& operator=(const TDecompressionStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    // Inflates what is left of the zlib stream, which must yield no byte and end
    // with a matching check value; EDecompressionError "error" otherwise, also
    // after Close() when the end had not been reached.
    void ExpectEnd();

    // Releases zlib's state now; reading afterwards gives nothing.
    void Close();

private:
    TStream& source_;
    std::unique_ptr<detail::ZlibState> state_;
    bool ended_ = false;    // nothing more to hand out
    bool complete_ = false; // zlib reached the stream's end and verified its check value
};

} // namespace zimbalo
