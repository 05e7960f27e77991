#pragma once
// Byte streams: the abstract TStream and the growable in-memory TMemoryStream.
//
// Positions and sizes are 64-bit byte counts. Read and Write move as many bytes as
// they can and say how many; ReadBuffer and WriteBuffer insist on the whole count
// and raise EReadError "Stream read error" / EWriteError "Stream write error"
// otherwise. CopyFrom(source, count) copies `count` bytes from the source's
// position; a count of 0 means the whole source, from its start. Copies go through
// a fixed buffer, so a count larger than the source holds costs no memory before
// it fails with "Stream read error".
//
// TMemoryStream keeps its bytes in one block. Reading past the end gives fewer
// bytes; writing past the end grows the stream (a gap is filled with zeros). A
// position may be set anywhere; outside the data nothing is read, and a negative
// position writes nothing. Growth that the machine cannot hold raises EStreamError
// rather than ending the program.

#include "toolkit/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zimbalo {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
    ZIMBALO_CLASS_NAME(TStream)

    // Copies up to `count` bytes into `buffer`; returns the number copied (0 at the end).
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Writes up to `count` bytes from `buffer`; returns the number written.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // Moves the position; returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t size) = 0;

    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

class TMemoryStream : public TStream {
public:
    ZIMBALO_CLASS_NAME(TMemoryStream)

    TMemoryStream() = default;
    explicit TMemoryStream(std::span<const std::uint8_t> bytes);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
    // Grows (with zeros) or cuts the data; the position stays unless it lies past
    // the new end, when it moves to the end.
    void SetSize(std::int64_t size) override;

    // Room held for the data: writes up to this size do not move it.
    std::int64_t Capacity() const { return static_cast<std::int64_t>(data_.capacity()); }
    // Holds room for at least `capacity` bytes; never gives up room or data. Too
    // much for the machine is EStreamError, as for growth.
    void SetCapacity(std::int64_t capacity);

    // Empties the stream and rewinds it.
    void Clear();
    // Replaces the content by the whole of `source` (from its start); position 0.
    void LoadFromStream(TStream& source);
    // Writes the whole content into `target` at its position.
    void SaveToStream(TStream& target);

    std::span<const std::uint8_t> Bytes() const { return data_; }
    const std::uint8_t* Memory() const { return data_.data(); }

private:
    void Grow(std::int64_t size);

    std::vector<std::uint8_t> data_;
    std::int64_t position_ = 0;
};

} // namespace zimbalo
