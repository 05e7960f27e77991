/*
 * Puts bitmap files together in memory from fields that are written as given, without any check,
 * so damaged files are as easy to make as good ones. The info header, masks and palette are built
 * first, because the pixel offset and the file size depend on their length; the 14-byte file
 * header then goes before them and the pixel bytes after. Making a file from a picture fills the
 * same fields and takes the same path. Numbers are stored low byte first.
 */
#include "BitmapFile.h"

#include <algorithm>

namespace zimbalo::test {

namespace {

// Keeps the low 16 bits and drops the rest, so -2 is stored as FE FF.
void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

} // namespace

std::vector<std::uint8_t> BitmapFile::Bytes() const
{
    std::vector<std::uint8_t> header;
    if (headerSize == 12) {
        Put32(header, 12);
        Put16(header, static_cast<std::uint32_t>(width));
        Put16(header, static_cast<std::uint32_t>(height));
        Put16(header, planes);
        Put16(header, bits);
    } else {
        Put32(header, headerSize);
        Put32(header, static_cast<std::uint32_t>(width));
        Put32(header, static_cast<std::uint32_t>(height));
        Put16(header, planes);
        Put16(header, bits);
        Put32(header, compression);
        Put32(header, static_cast<std::uint32_t>(rows.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, colours);
        Put32(header, 0);
        if (headerSize > 40) {
            for (std::uint32_t mask : masks) {
                Put32(header, mask);
            }
            // Fills the header up to its stated size: with 108 bytes and three masks, 52 are
            // written and 56 zeros follow.
            header.resize(headerSize, 0);
        }
    }
    if (headerSize <= 40) {
        for (std::uint32_t mask : masks) {
            Put32(header, mask);
        }
    }
    for (std::uint32_t colour : palette) {
        // Blue, green, red, then a zero byte except after the 12-byte header.
        header.push_back(static_cast<std::uint8_t>(colour));
        header.push_back(static_cast<std::uint8_t>(colour >> 8));
        header.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (headerSize != 12) {
            header.push_back(0);
        }
    }
    // Without a given offset the pixels follow directly: 14 + 40 = 54 for a plain file.
    const auto pixels =
        static_cast<std::uint32_t>(offset.value_or(14 + static_cast<std::uint32_t>(header.size())));
    std::vector<std::uint8_t> file{'B', 'M'};
    Put32(file, static_cast<std::uint32_t>(14 + header.size() + rows.size()));
    Put32(file, 0);
    Put32(file, pixels);
    file.insert(file.end(), header.begin(), header.end());
    // An offset past the headers leaves a gap of zeros, from 54 to 199 for 200. A smaller one
    // changes nothing but the offset field, since the larger size is taken.
    file.resize(std::max<std::size_t>(file.size(), pixels), 0);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

std::vector<std::uint8_t> BitmapFileOf(const Picture& picture)
{
    BitmapFile file;
    file.width = picture.Width();
    file.height = picture.Height();
    // From the last row up, as a positive height means bottom-up. Rows of four-byte pixels need no
    // padding.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width(); ++x) {
            Put32(file.rows, picture.Pixel({x, y}) & 0x00FFFFFFu);
        }
    }
    return file.Bytes();
}

} // namespace zimbalo::test
