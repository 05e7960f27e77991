// Arbitrary bytes as an item's payload under each setting, opened with GetStream:
// a value or one of our exceptions, never a crash, a hang or room taken on a
// length field's word. What it opens is compared with a decoding by bare zlib:
// the item opens exactly when that decoding accepts the payload (a zlib stream
// that ends with a matching check value, holding the length and then exactly that
// many bytes, and nothing after it), and hands out the same file. A payload made
// from the fuzz bytes must open to those bytes, and a file that opened must
// survive being encoded again. A failed open leaves the item as it was read. The
// first byte chooses the setting and how the payload is made; the payload is
// persisted and read back as the program does. Unpacking into room of the
// caller's, as pictures are, must open and refuse exactly the same payloads.

#include "FuzzLimits.h"

#include "base/LittleEndian.h"
#include "store/Store.h"
#include "toolkit/Reader.h"
#include "toolkit/ValueIO.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace zimbalo;
using Bytes = std::vector<std::uint8_t>;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A store entry with one item holding `payload` under `compression`.
Bytes Definition(TCompressionLevel compression, const Bytes& payload)
{
    TMemoryStream stream;
    ValueOutput out(stream);
    stream.WriteBuffer("TPF0", 4);
    out.WriteShortString("TDane");
    out.WriteShortString("G");
    out.WriteShortString("StoredItems");
    out.WriteValueType(TValueType::vaCollection);
    out.WriteValueType(TValueType::vaList);
    out.WriteShortString("Compression");
    out.WriteIdent(CompressionLevelType().Name(static_cast<std::int64_t>(compression)));
    out.WriteShortString("StoredItem");
    out.WriteValueType(TValueType::vaBinary);
    out.WriteUInt32(static_cast<std::uint32_t>(payload.size() + 4));
    out.WriteUInt32(static_cast<std::uint32_t>(payload.size()));
    stream.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    out.WriteListEnd(); // item
    out.WriteListEnd(); // collection
    out.WriteListEnd(); // properties
    out.WriteListEnd(); // children
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

// The file an encoded payload holds, by bare zlib and nothing of ours, or none
// when the payload is not one whole zlib stream of a length and that many bytes.
// Inflating yields at most 1032 bytes per payload byte, so this stays bounded.
std::optional<Bytes> ReferenceFile(const Bytes& payload)
{
    if (payload.empty()) {
        return Bytes{};
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        std::abort();
    }
    Bytes content;
    std::uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(payload.data()); // zlib's API is not const-correct
    z.avail_in = static_cast<uInt>(payload.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        content.insert(content.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole || content.size() < 4) {
        return std::nullopt;
    }
    const std::uint64_t length = LoadLE32(content.data());
    if (content.size() - 4 != length) {
        return std::nullopt;
    }
    return Bytes(content.begin() + 4, content.end());
}

struct Case {
    Bytes payload;
    std::optional<Bytes> encodedFile; // when the payload was made whole from a file
};

// The payload to open: the bytes as they are, or (so that most inputs reach the
// deep end of inflating) a sound payload made from them, whole, with one byte
// changed, or cut short.
Case CaseFrom(std::uint8_t mode, TCompressionLevel compression, const std::uint8_t* data,
              std::size_t size)
{
    if (mode % 4 == 0 || compression == TCompressionLevel::clNone || size < 2) {
        return {Bytes(data, data + size), std::nullopt};
    }
    TDane scratch(nullptr);
    auto& item = *static_cast<TDaneItem*>(scratch.StoredItems()->Add());
    item.SetCompression(compression);
    const std::span file(data + 1, size - 1);
    TMemoryStream source(file);
    item.LoadFromStream(&source);
    Case made{Bytes(item.Payload().Bytes().begin(), item.Payload().Bytes().end()), std::nullopt};
    if (mode % 4 == 1) {
        made.encodedFile = Bytes(file.begin(), file.end());
    } else if (mode % 4 == 2 && !made.payload.empty()) {
        made.payload[data[0] % made.payload.size()] ^=
            static_cast<std::uint8_t>(1 + data[size - 1] % 255);
    } else if (mode % 4 == 3) {
        made.payload.resize(data[0] % (made.payload.size() + 1));
    }
    return made;
}

bool SameBytes(std::span<const std::uint8_t> a, const Bytes& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto compression = static_cast<TCompressionLevel>(data[0] % 4);
    const Case input = CaseFrom(data[0] / 4, compression, data + 1, size - 1);
    const Bytes& payload = input.payload;
    const Bytes definition = Definition(compression, payload);
    const std::optional<Bytes> expected =
        compression == TCompressionLevel::clNone ? payload : ReferenceFile(payload);
    if (input.encodedFile) {
        Require(expected == input.encodedFile); // our encoder, read by zlib
    }

    bench::ResetPeak();
    {
        TDane store(nullptr);
        TMemoryStream stream(definition);
        ReadComponent(stream, store); // well-formed by construction
        TDaneItem& item = *store.ItemByIndex(0);
        if (compression != TCompressionLevel::clNone) {
            // Unpacked into room with spare bytes before it, as a picture asks for
            // it, the whole-buffer inflater must agree with zlib too.
            Bytes room;
            bool opened = true;
            try {
                item.Unpack(
                    [&room](std::size_t fileSize) {
                        room.assign(PayloadHeadBytes + fileSize, 0);
                        return std::span(room).subspan(PayloadHeadBytes);
                    },
                    PayloadHeadBytes);
            } catch (const Exception&) {
                opened = false;
            }
            Require(opened == expected.has_value());
            Require(!opened || SameBytes(std::span(room).subspan(PayloadHeadBytes), *expected));
        }
        try {
            const TMemoryStream* file = item.GetStream();
            Require(expected && SameBytes(file->Bytes(), *expected));
            if (compression != TCompressionLevel::clNone) {
                item.SetCompression(compression);
                Require(SameBytes(item.GetStream()->Bytes(), *expected));
            }
        } catch (const Exception&) {
            // Refused exactly when zlib refuses, and the item is as it was read.
            Require(!expected);
            Require(item.Compression() == compression && item.FileSize() == 0 &&
                    SameBytes(item.Payload().Bytes(), payload));
        }
    }
    fuzz::CheckPeak(payload.size() + size);
    return 0;
}
