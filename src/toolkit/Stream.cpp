#include "toolkit/Stream.h"

#include "base/Errors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace zimbalo {

std::int64_t TStream::Size()
{
    // The size is found by seeking to the end, so the old position is noted first and put back
    // afterwards.
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // A count of 0 succeeds without calling Read, so an empty container's null data pointer is
    // acceptable. A short read has still moved the position: with 3 bytes left and a count of 4, a
    // memory stream hands over 3 before this throws.
    if (count < 0 || (count != 0 && Read(buffer, count) != count)) {
        throw StreamReadError();
    }
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count)) {
        throw StreamWriteError();
    }
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0) {
        throw StreamReadError();
    }
    // A fixed buffer: a count that the source cannot satisfy fails on reading,
    // having cost no more memory than this.
    std::array<std::uint8_t, std::size_t{64} * 1024> buffer{};
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t chunk = std::min<std::int64_t>(left, buffer.size());
        source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        left -= chunk;
    }
    return count;
}

TMemoryStream::TMemoryStream(std::span<const std::uint8_t> bytes)
    : data_(bytes.begin(), bytes.end())
{
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t size = Size();
    // This test must precede the subtraction and the pointer arithmetic below, which need a
    // position inside the data.
    if (count <= 0 || position_ < 0 || position_ >= size) {
        return 0;
    }
    const std::int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0 || position_ < 0) {
        return 0;
    }
    // Tested by subtraction because position_ + count itself could overflow. Through WriteBuffer
    // the 0 becomes a stream write error.
    if (count > std::numeric_limits<std::int64_t>::max() - position_) {
        return 0;
    }
    const std::int64_t end = position_ + count;
    // With 4 bytes held, writing 3 at position 6 grows the data to 9; bytes 4 and 5 stay zero.
    // Growing may move the block, so data_.data() is taken only afterwards.
    if (end > Size()) {
        Grow(end);
    }
    std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    switch (origin) {
    case TSeekOrigin::soBeginning:
        position_ = offset;
        break;
    case TSeekOrigin::soCurrent:
        position_ += offset;
        break;
    case TSeekOrigin::soEnd:
        position_ = Size() + offset;
        break;
    }
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    if (size < 0) {
        throw EStreamError("Invalid stream size");
    }
    if (size > Size()) {
        Grow(size);
    } else {
        data_.resize(static_cast<std::size_t>(size));
    }
    position_ = std::min(position_, size);
}

void TMemoryStream::Grow(std::int64_t size)
{
    try {
        // Callers pass a size that is not negative, so the unsigned cast keeps its value. The
        // length_error is caught below and leaves as EStreamError.
        if (static_cast<std::uint64_t>(size) > data_.max_size()) {
            throw std::length_error("memory stream");
        }
        // At capacity 100, a size of 101 reserves 200 and a size of 500 reserves 500.
        if (static_cast<std::size_t>(size) > data_.capacity()) {
            // Doubling keeps a run of small writes linear.
            data_.reserve(std::max(static_cast<std::size_t>(size), data_.capacity() * 2));
        }
        data_.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
}

void TMemoryStream::SetCapacity(std::int64_t capacity)
{
    // A negative capacity also ends here, before the unsigned cast below.
    if (capacity <= Capacity()) {
        return;
    }
    try {
        if (static_cast<std::uint64_t>(capacity) > data_.max_size()) {
            throw std::length_error("memory stream");
        }
        data_.reserve(static_cast<std::size_t>(capacity));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
}

void TMemoryStream::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    if (&source == this) {
        // Loading a stream from itself keeps what it holds.
        position_ = 0;
        return;
    }
    source.SetPosition(0);
    // The size is asked for before Clear, so a source that fails here leaves the old content in
    // place. A failure in the later read does not: the old bytes are gone by then.
    const std::int64_t size = source.Size();
    Clear();
    SetSize(size);
    if (size != 0) {
        source.ReadBuffer(data_.data(), size);
    }
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& target)
{
    if (!data_.empty()) {
        target.WriteBuffer(data_.data(), Size());
    }
}

} // namespace zimbalo
