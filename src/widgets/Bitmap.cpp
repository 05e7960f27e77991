#include "widgets/Bitmap.h"

#include "base/LittleEndian.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace zimbalo {

namespace {

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

constexpr std::size_t kFileHeader = 14;
constexpr std::int64_t kSideLimit = 32767;
constexpr std::int64_t kPixelLimit = std::int64_t{1} << 26;
constexpr Rgb kOpaque = 0xFF000000u;

enum Compression : std::uint32_t { biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3 };

// One colour channel of a 16- or 32-bit pixel, spread over 0..255.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask)
        : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_)
    {
    }

    // A mask with no bits, or with a gap between its bits, describes no channel.
    bool IsValid() const { return mask_ != 0 && (max_ & (max_ + 1)) == 0; }
    std::uint32_t Of(std::uint32_t pixel) const
    {
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return static_cast<std::uint32_t>((value * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint64_t max_ = 1;
};

// What the headers say, every field checked.
struct Layout {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = biRgb;
    std::size_t pixels = 0;          // where the pixel data starts in the file
    std::array<Rgb, 256> palette{};  // entries the file leaves out are black
    std::array<Channel, 3> channels; // red, green, blue of 16- and 32-bit pixels
};

bool KnownKind(int bits, std::uint32_t compression)
{
    switch (compression) {
    case biRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case biRle8:
        return bits == 8;
    case biRle4:
        return bits == 4;
    case biBitfields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

Layout ReadLayout(std::span<const std::uint8_t> file)
{
    // 1. The file header and the size of the info header after it.
    if (file.size() < kFileHeader + 4 || file[0] != 'B' || file[1] != 'M') {
        Invalid();
    }
    const std::uint8_t* bytes = file.data();
    const std::uint32_t offset = LoadLE32(bytes + 10);
    const std::uint32_t headerSize = LoadLE32(bytes + 14);
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
        headerSize != 108 && headerSize != 124) {
        Invalid();
    }
    if (file.size() < kFileHeader + headerSize) {
        Invalid();
    }

    // 2. Size, depth and compression.
    Layout layout;
    layout.palette.fill(kOpaque);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t colours = 0;
    if (core) {
        width = LoadLE16(bytes + 18);
        height = LoadLE16(bytes + 20);
        if (LoadLE16(bytes + 22) != 1) {
            Invalid();
        }
        layout.bits = LoadLE16(bytes + 24);
    } else {
        width = static_cast<std::int32_t>(LoadLE32(bytes + 18));
        height = static_cast<std::int32_t>(LoadLE32(bytes + 22));
        if (LoadLE16(bytes + 26) != 1) {
            Invalid();
        }
        layout.bits = LoadLE16(bytes + 28);
        layout.compression = LoadLE32(bytes + 30);
        colours = LoadLE32(bytes + 46);
    }
    const bool compressed = layout.compression == biRle8 || layout.compression == biRle4;
    // The 64-byte header is OS/2's, whose compression 3 is no bit fields.
    if (!KnownKind(layout.bits, layout.compression) || (core && layout.bits == 16) ||
        (headerSize == 64 && layout.compression == biBitfields)) {
        Invalid();
    }
    layout.topDown = height < 0;
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > kSideLimit || rows == 0 || rows > kSideLimit ||
        width * rows > kPixelLimit || (layout.topDown && compressed)) {
        Invalid();
    }
    layout.width = static_cast<int>(width);
    layout.rows = static_cast<int>(rows);

    // 3. Masks: inside the longer headers, else right after the 40-byte one.
    std::size_t headersEnd = kFileHeader + headerSize;
    if (layout.compression == biBitfields) {
        const std::size_t masks = kFileHeader + 40;
        if (headerSize < 52) {
            headersEnd = masks + 12;
            if (file.size() < headersEnd) {
                Invalid();
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            layout.channels[i] = Channel(LoadLE32(bytes + masks + 4 * i));
        }
    } else if (layout.bits == 16) {
        layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    }
    if (layout.bits == 16 || layout.compression == biBitfields) {
        for (const Channel& channel : layout.channels) {
            if (!channel.IsValid()) {
                Invalid();
            }
        }
    }

    // 4. The palette, after the headers: four bytes an entry (three after the core header).
    if (layout.bits <= 8) {
        const std::uint32_t count = colours != 0 ? colours : 1u << layout.bits;
        const std::size_t entry = core ? 3 : 4;
        if (count > 256 || file.size() < headersEnd + count * entry) {
            Invalid();
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* bgr = bytes + headersEnd + i * entry;
            layout.palette[i] = MakeRgb(bgr[2], bgr[1], bgr[0]);
        }
    }

    // 5. The pixels: after the headers, and all there unless run-length encoded.
    if (offset < headersEnd || offset > file.size()) {
        Invalid();
    }
    layout.pixels = offset;
    if (!compressed) {
        const std::uint64_t rowBytes =
            (static_cast<std::uint64_t>(layout.width) * layout.bits + 31) / 32 * 4;
        if (offset + rowBytes * static_cast<std::uint64_t>(layout.rows) > file.size()) {
            Invalid();
        }
    }
    return layout;
}

// 16- or 32-bit pixels whose channels the masks pick out.
void ReadMasked(const Layout& layout, const std::uint8_t* from, int bytesPerPixel, Rgb* to)
{
    const auto& [red, green, blue] = layout.channels;
    for (int x = 0; x < layout.width; ++x) {
        const std::uint8_t* at = from + static_cast<std::ptrdiff_t>(bytesPerPixel) * x;
        const std::uint32_t pixel = bytesPerPixel == 4 ? LoadLE32(at) : LoadLE16(at);
        to[x] = MakeRgb(static_cast<int>(red.Of(pixel)), static_cast<int>(green.Of(pixel)),
                        static_cast<int>(blue.Of(pixel)));
    }
}

void ReadRow(const Layout& layout, const std::uint8_t* from, Rgb* to)
{
    const int width = layout.width;
    switch (layout.bits) {
    case 32:
        if (layout.compression != biRgb) {
            ReadMasked(layout, from, 4, to);
        } else if constexpr (std::endian::native == std::endian::little) {
            // The skin's own kind: the stored words are the pixels already.
            std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
            for (int x = 0; x < width; ++x) {
                to[x] |= kOpaque;
            }
        } else {
            for (int x = 0; x < width; ++x) {
                to[x] = kOpaque | LoadLE32(from + std::ptrdiff_t{4} * x);
            }
        }
        return;
    case 24:
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = from + std::ptrdiff_t{3} * x;
            to[x] = MakeRgb(bgr[2], bgr[1], bgr[0]);
        }
        return;
    case 16:
        ReadMasked(layout, from, 2, to);
        return;
    default: {
        // 8, 4 or 1 bits: palette indices, the leftmost pixel in the highest bits.
        const int bits = layout.bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
            const unsigned index = from[bit / 8] >> (8 - bits - static_cast<int>(bit % 8)) & mask;
            to[x] = layout.palette[index];
        }
        return;
    }
    }
}

// Run-length encoded pixels (8 or 4 bits), bottom row first. A pair (n, c) is n
// pixels of index c (for 4 bits, its two halves by turns); (0, 0) ends a row,
// (0, 1) the picture, (0, 2, dx, dy) moves on; (0, n) for n >= 3 is n indices
// as they are, padded to an even number of bytes. Pixels past a row's end are
// dropped; pixels skipped, or left when the data ends early, stay as they are.
void ReadRunLength(const Layout& layout, std::span<const std::uint8_t> data, Picture& picture)
{
    const bool four = layout.bits == 4;
    int x = 0;
    int line = 0; // counted from the bottom
    const auto put = [&](unsigned index) {
        if (x < layout.width && line < layout.rows) {
            picture.MutableRow(layout.rows - 1 - line)[x] = layout.palette[index];
        }
        ++x;
    };
    std::size_t at = 0;
    while (at + 2 <= data.size() && line < layout.rows) {
        const unsigned count = data[at];
        const unsigned value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
        } else if (value == 0) {
            x = 0;
            ++line;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > data.size()) {
                return;
            }
            x += data[at];
            line += data[at + 1];
            at += 2;
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > data.size()) {
                return;
            }
            for (unsigned i = 0; i < value; ++i) {
                const unsigned byte = data[at + (four ? i / 2 : i)];
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += bytes + bytes % 2;
        }
    }
}

// The pixels of `layout` read from `file`, a picture of its own.
Picture ReadPixels(const Layout& layout, std::span<const std::uint8_t> file)
{
    const Size size{layout.width, layout.rows};
    const std::span<const std::uint8_t> data = file.subspan(layout.pixels);
    if (layout.compression == biRle8 || layout.compression == biRle4) {
        Picture picture = Picture::Filled(size, kOpaque);
        ReadRunLength(layout, data, picture);
        return picture;
    }
    Picture picture = Picture::Blank(size);
    const std::size_t rowBytes =
        (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bits) + 31) / 32 *
        4;
    for (int row = 0; row < layout.rows; ++row) {
        const int stored = layout.topDown ? row : layout.rows - 1 - row;
        ReadRow(layout, data.data() + static_cast<std::size_t>(stored) * rowBytes,
                picture.MutableRow(row));
    }
    return picture;
}

} // namespace

Picture ReadBitmap(std::span<const std::uint8_t> file)
{
    return ReadPixels(ReadLayout(file), file);
}

BitmapFileBuffer::BitmapFileBuffer(std::size_t size, std::size_t spareBefore)
    : spareWords_((spareBefore + 3) / 4),
      words_(new std::uint32_t[spareWords_ + (size + 2) / 4 + 1]),
      start_(reinterpret_cast<std::uint8_t*>(words_.get() + spareWords_) + 2),
      size_(size)
{
}

const std::uint32_t* BitmapFileBuffer::WordsAt(std::size_t offset) const
{
    if ((offset + 2) % 4 != 0) {
        return nullptr;
    }
    return words_.get() + spareWords_ + (offset + 2) / 4;
}

Picture ReadBitmap(std::shared_ptr<const BitmapFileBuffer> file)
{
    if (!file) {
        Invalid();
    }
    const std::span<const std::uint8_t> bytes = file->Bytes();
    const Layout layout = ReadLayout(bytes);
    const std::uint32_t* pixels = file->WordsAt(layout.pixels);
    if (layout.bits != 32 || layout.compression != biRgb ||
        std::endian::native != std::endian::little || pixels == nullptr) {
        return ReadPixels(layout, bytes);
    }
    // Rows of 32-bit pixels need no padding: the stride is the width.
    const std::ptrdiff_t width = layout.width;
    const Rgb* top = layout.topDown ? pixels : pixels + (layout.rows - 1) * width;
    return Picture::Wrap(top, {layout.width, layout.rows}, layout.topDown ? width : -width,
                         std::move(file));
}

} // namespace zimbalo
