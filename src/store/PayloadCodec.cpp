#include "store/PayloadCodec.h"

#include "base/LittleEndian.h"
#include "store/WholeInflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace zimbalo {

namespace {

constexpr std::int64_t CopyChunk = std::int64_t{64} * 1024;

// The file must be the last thing in the zlib stream, and the zlib stream the
// last thing in the payload: the store writes nothing else, so anything more
// means the payload is not what was written. Only at the stream's end does zlib
// compare the check value, so without this a damaged payload could hand out a
// wrong file as if it were sound.
void ExpectPayloadEnd(TDecompressionStream& decompressor, TMemoryStream& payload)
{
    decompressor.ExpectEnd();
    if (payload.Position() != payload.Size()) {
        throw EDecompressionError("error");
    }
}

} // namespace

void EncodePayload(TStream& source, std::uint32_t count, TCompressionLevel level,
                   TMemoryStream& payload)
{
    TCompressionStream compressor(level, payload);
    const auto header = LE32Bytes(count);
    compressor.WriteBuffer(header.data(), header.size());
    std::vector<std::uint8_t> buffer(
        static_cast<std::size_t>(std::min<std::int64_t>(count, CopyChunk)));
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t chunk = std::min<std::int64_t>(left, CopyChunk);
        source.ReadBuffer(buffer.data(), chunk);
        compressor.WriteBuffer(buffer.data(), chunk);
        left -= chunk;
    }
    compressor.Close();
}

void DecodePayload(TMemoryStream& payload, TStream& target)
{
    const std::int64_t payloadSize = payload.Size() - payload.Position();
    TDecompressionStream decompressor(payload);
    std::array<std::uint8_t, 4> header{};
    decompressor.ReadBuffer(header.data(), header.size());
    const std::int64_t count = LoadLE32(header.data());
    if (count == 0) {
        ExpectPayloadEnd(decompressor, payload);
        return;
    }

    // Room in a memory target: the whole file at once when the payload could
    // plausibly hold it, otherwise doubling as the bytes come (never past the end).
    auto* memory = dynamic_cast<TMemoryStream*>(&target);
    const std::int64_t start = target.Position();
    const std::int64_t end = start + count;
    if (memory != nullptr && start >= 0) {
        memory->SetCapacity(
            std::min(end, start + ExpansionAllowance * std::max<std::int64_t>(payloadSize, 1)));
    }

    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(count, CopyChunk)));
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t chunk = std::min(left, CopyChunk);
        decompressor.ReadBuffer(buffer.data(), chunk);
        if (memory != nullptr && start >= 0) {
            const std::int64_t needed = memory->Position() + chunk;
            if (needed > memory->Capacity()) {
                memory->SetCapacity(std::min(end, std::max(needed, 2 * memory->Capacity())));
            }
        }
        target.WriteBuffer(buffer.data(), chunk);
        left -= chunk;
    }
    ExpectPayloadEnd(decompressor, payload);
}

void DecodePayloadInPlace(TMemoryStream& payload, const FileRoom& place, std::size_t spareBefore)
{
    const std::int64_t start = payload.Position();
    const std::int64_t payloadSize = payload.Size() - start;
    TDecompressionStream decompressor(payload);
    std::array<std::uint8_t, 4> header{};
    decompressor.ReadBuffer(header.data(), header.size());
    const std::int64_t count = LoadLE32(header.data());
    if (count > ExpansionAllowance * std::max<std::int64_t>(payloadSize, 1)) {
        // Room for this many bytes only once they have been seen to exist.
        decompressor.Close();
        TMemoryStream file;
        payload.SetPosition(start);
        DecodePayload(payload, file);
        const std::span<std::uint8_t> room = place(static_cast<std::size_t>(file.Size()));
        std::memcpy(room.data(), file.Memory(), room.size());
        return;
    }
    const std::span<std::uint8_t> room = place(static_cast<std::size_t>(count));
    if (count > 0 && spareBefore >= PayloadHeadBytes) {
        // The length field goes into the spare bytes, the file into the room.
        const std::span<std::uint8_t> content(room.data() - PayloadHeadBytes,
                                              room.size() + PayloadHeadBytes);
        if (InflateWhole(payload.Bytes().subspan(static_cast<std::size_t>(start)), content)) {
            decompressor.Close();
            payload.SetPosition(payload.Size());
            return;
        }
    }
    if (count > 0) {
        decompressor.ReadBuffer(room.data(), count);
    }
    ExpectPayloadEnd(decompressor, payload);
}

} // namespace zimbalo
