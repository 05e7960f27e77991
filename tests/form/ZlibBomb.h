#pragma once
// A zlib bomb for the zimbalo-form tests: a store whose one item, "bomb", has a
// payload of a few hundred KiB that inflates to a file of zeros of any length.

#include "FormToolFixture.h"

#include "base/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace zimbalo::form_test {

// A stored payload: one zlib stream (level 9) of the 4-byte length and `size` zeros.
inline Bytes DeflatedZeros(std::uint32_t size)
{
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    const std::array<std::uint8_t, 4> header = LE32Bytes(size);
    std::vector<std::uint8_t> zeros(1 << 20);
    Bytes out(64 * 1024);
    Bytes payload;
    const auto pump = [&](const std::uint8_t* data, std::size_t length, int flush) {
        z.next_in = const_cast<std::uint8_t*>(data);
        z.avail_in = static_cast<uInt>(length);
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            payload.insert(payload.end(), out.data(), z.next_out);
        } while (z.avail_out == 0);
    };
    pump(header.data(), header.size(), Z_NO_FLUSH);
    for (std::uint32_t left = size; left > 0;) {
        const std::uint32_t chunk =
            std::min<std::uint32_t>(left, static_cast<std::uint32_t>(zeros.size()));
        pump(zeros.data(), chunk, Z_NO_FLUSH);
        left -= chunk;
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return payload;
}

inline std::string Hex(const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += i % 32 == 0 ? "\n" : "";
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// The text form of the store: Grafika with the item "bomb" and its StoredItem.
inline std::string BombText(std::uint32_t fileSize)
{
    const Bytes payload = DeflatedZeros(fileSize);
    Bytes stored(4 + payload.size());
    for (std::size_t i = 0; i < 4; ++i) {
        stored[i] = static_cast<std::uint8_t>(payload.size() >> (8 * i));
    }
    std::copy(payload.begin(), payload.end(), stored.begin() + 4);
    return "object Grafika: TDane\n  StoredItems = <\n    item\n      Name = 'bomb'\n"
           "      StoredItem = {" +
           Hex(stored) + "}\n    end>\nend\n";
}

} // namespace zimbalo::form_test
