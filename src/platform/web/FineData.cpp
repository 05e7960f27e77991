#include "platform/web/FineData.h"

#include "platform/web/WebStart.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace zimbalo {

namespace {

bool filled = false;

std::size_t RoomsSize(const std::vector<std::span<std::uint8_t>>& rooms)
{
    std::size_t size = 0;
    for (const std::span<std::uint8_t> room : rooms) {
        size += room.size();
    }
    return size;
}

// The gzip stream `file` inflated into `rooms`, which it must fill to the last
// byte, its own end there too.
bool Inflate(std::span<const std::uint8_t> file, const std::vector<std::span<std::uint8_t>>& rooms)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(file.data()); // zlib reads it only
    stream.avail_in = static_cast<uInt>(file.size());
    int result = Z_OK;
    bool unfilled = false;
    for (const std::span<std::uint8_t> room : rooms) {
        stream.next_out = room.data();
        stream.avail_out = static_cast<uInt>(room.size());
        while (stream.avail_out > 0 && result == Z_OK) {
            result = inflate(&stream, Z_NO_FLUSH);
        }
        unfilled = unfilled || stream.avail_out > 0;
    }
    if (result == Z_OK && !unfilled) {
        // Every room full and the stream not at its end yet: it must end here,
        // with nothing more in it.
        std::uint8_t beyond = 0;
        stream.next_out = &beyond;
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
        unfilled = stream.avail_out != 1;
    }
    const bool whole = result == Z_STREAM_END && !unfilled && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

} // namespace

bool FillFineRooms(std::span<const std::uint8_t> file)
{
    if (filled) {
        return true; // the rooms are in use: never written again
    }
    const std::vector<std::span<std::uint8_t>> rooms = WebFineRooms();
    const bool gzipped = file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B;
    if (gzipped) {
        filled = Inflate(file, rooms);
    } else if (file.size() == RoomsSize(rooms)) {
        for (const std::span<std::uint8_t> room : rooms) {
            std::memcpy(room.data(), file.data(), room.size());
            file = file.subspan(room.size());
        }
        filled = true;
    }
    return filled;
}

bool DrawsFine()
{
    return filled || WebFineRooms().empty();
}

} // namespace zimbalo
