// Arbitrary bytes as an item's payload under each setting, opened with GetStream:
// a value or one of our exceptions, never a crash, a hang or room taken on a
// length field's word. When opening succeeds under a compressed setting, the file
// must be exactly as long as its length field says. The first byte chooses the
// setting and how the payload is made; the payload is persisted and read back as
// the program does.

#include "FuzzLimits.h"

#include "Dane/Dane.h"
#include "toolkit/Reader.h"
#include "toolkit/ValueIO.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zimbalo;

// A store entry with one item holding `payload` under `compression`.
std::vector<std::uint8_t> Definition(TCompressionLevel compression, const std::uint8_t* payload,
                                     std::size_t size)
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
    out.WriteUInt32(static_cast<std::uint32_t>(size + 4));
    out.WriteUInt32(static_cast<std::uint32_t>(size));
    stream.WriteBuffer(payload, static_cast<std::int64_t>(size));
    out.WriteListEnd();   // item
    out.WriteListEnd();   // collection
    out.WriteListEnd();   // properties
    out.WriteListEnd();   // children
    return std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end());
}

std::uint32_t LengthField(const std::uint8_t* payload, std::size_t size)
{
    // Only for a payload that inflated: its content starts with the length.
    TMemoryStream source(std::span(payload, size));
    TDecompressionStream decompressor(source);
    std::uint8_t bytes[4] = {};
    decompressor.ReadBuffer(bytes, 4);
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
           static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The payload to open: the bytes as they are, or (so that most inputs reach the
// deep end of inflating) a sound payload made from them, whole, with one byte
// changed, or cut short.
std::vector<std::uint8_t> PayloadFrom(std::uint8_t mode, TCompressionLevel compression,
                                      const std::uint8_t* data, std::size_t size)
{
    if (mode % 4 == 0 || compression == TCompressionLevel::clNone || size < 2) {
        return std::vector<std::uint8_t>(data, data + size);
    }
    TDane scratch(nullptr);
    auto& item = *static_cast<TDaneItem*>(scratch.StoredItems()->Add());
    item.SetCompression(compression);
    TMemoryStream source(std::span(data + 1, size - 1));
    item.LoadFromStream(&source);
    std::vector<std::uint8_t> payload(item.Payload().Bytes().begin(), item.Payload().Bytes().end());
    if (mode % 4 == 2 && !payload.empty()) {
        payload[data[0] % payload.size()] ^= static_cast<std::uint8_t>(1 + data[size - 1] % 255);
    } else if (mode % 4 == 3) {
        payload.resize(data[0] % (payload.size() + 1));
    }
    return payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto compression = static_cast<TCompressionLevel>(data[0] % 4);
    const std::vector<std::uint8_t> payloadBytes = PayloadFrom(data[0] / 4, compression, data + 1, size - 1);
    const std::uint8_t* payload = payloadBytes.data();
    const std::size_t payloadSize = payloadBytes.size();
    const std::vector<std::uint8_t> definition = Definition(compression, payload, payloadSize);

    bench::ResetPeak();
    {
        TDane store(nullptr);
        TMemoryStream stream(definition);
        ReadComponent(stream, store);   // well-formed by construction
        TDaneItem& item = *store.ItemByIndex(0);
        try {
            TMemoryStream* file = item.GetStream();
            if (compression != TCompressionLevel::clNone && payloadSize != 0 &&
                static_cast<std::uint64_t>(file->Size()) != LengthField(payload, payloadSize)) {
                std::abort();
            }
        } catch (const Exception&) {
            // Failed: the item must be as it was read.
            if (item.Compression() != compression ||
                item.Payload().Bytes().size() != payloadSize) {
                std::abort();
            }
        }
    }
    fuzz::CheckPeak(payloadSize + size);
    return 0;
}
