/*
 * Makes the data for the store tests and wires up their items. SampleFile builds reproducible,
 * compressible bytes, AddItem loads such bytes into a new item of a store, and Inflate decodes a
 * payload independently of the store's own streams. LogEvents binds handlers that keep a reference
 * to the caller's log, so the log must outlive the item, whose OnDestroy may come as late as the
 * destruction of the store.
 */
#include "DaneFixture.h"

#include <zlib.h>

#include <stdexcept>

namespace zimbalo::test {

Bytes SampleFile(std::size_t size, std::uint32_t seed)
{
    Bytes bytes;
    bytes.reserve(size);
    std::uint32_t state = seed;
    const auto next = [&state]() {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence everywhere. The
        // shift drops the low bits, which repeat soonest in such a generator.
        state = state * 1664525u + 1013904223u;
        return state >> 16;
    };
    if (size >= 2) {
        bytes.push_back('B');
        bytes.push_back('M');
    }
    while (bytes.size() < size) {
        // The elements of a braced list are evaluated left to right, so the two draws come in the
        // same order with every compiler.
        const std::uint8_t colour[4] = {static_cast<std::uint8_t>(next() % 4 * 60),
                                        static_cast<std::uint8_t>(next() % 3 * 80), 134, 255};
        const std::size_t run = 4 + next() % 40;
        for (std::size_t i = 0; i < run && bytes.size() < size; ++i) {
            bytes.push_back(colour[i % 4]);
        }
    }
    bytes.resize(size);
    return bytes;
}

Bytes BytesOf(const TMemoryStream& stream)
{
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

Bytes Inflate(std::span<const std::uint8_t> zlibStream)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        throw std::runtime_error("inflateInit");
    }
    Bytes out;
    Bytes buffer(64 * 1024);
    z.next_in = const_cast<Bytef*>(zlibStream.data());
    z.avail_in = static_cast<uInt>(zlibStream.size());
    int result = Z_OK;
    // Z_OK means that more may follow. Input that stops early ends the loop with Z_BUF_ERROR,
    // which the check below turns into an exception.
    while (result == Z_OK) {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("not a complete zlib stream");
    }
    return out;
}

void LogEvents(TDaneItem& item, std::vector<std::string>& log, const TStream** lastStream)
{
    const auto notify = [&log](const char* name) {
        return TNotifyEvent(name, [&log, name](TObject*) { log.emplace_back(name); });
    };
    const auto withStream = [&log, lastStream](const char* name) {
        return TDaneEvent(name, [&log, lastStream, name](TObject*, TStream* stream) {
            log.emplace_back(name);
            if (lastStream != nullptr) {
                *lastStream = stream;
            }
        });
    };
    item.OnCreate = notify("OnCreate");
    item.OnDestroy = notify("OnDestroy");
    item.OnAfterLoad = notify("OnAfterLoad");
    item.OnAfterSave = notify("OnAfterSave");
    item.OnBeforeLoad = withStream("OnBeforeLoad");
    item.OnBeforeSave = withStream("OnBeforeSave");
}

TDaneItem& AddItem(TDane& store, const std::string& name, const Bytes& file,
                   TCompressionLevel compression)
{
    auto& item = *static_cast<TDaneItem*>(store.StoredItems()->Add());
    if (!name.empty()) {
        item.SetName(name);
    }
    // Set while the item is still empty: on a loaded item a new setting would re-encode the
    // payload.
    item.SetCompression(compression);
    TMemoryStream source(file);
    item.LoadFromStream(&source);
    return item;
}

} // namespace zimbalo::test
