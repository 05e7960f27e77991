// Bitmap files read into pictures: every kind the reader takes, the files it
// refuses, and a picture control reading one from a stream.

#include "BitmapFile.h"

#include "toolkit/Stream.h"
#include "widgets/Bitmap.h"
#include "widgets/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace zimbalo::test {
namespace {

// The pixels of a picture, row by row, as 0xRRGGBB.
std::vector<std::vector<Rgb>> PixelsOf(const Picture& picture)
{
    std::vector<std::vector<Rgb>> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::vector<Rgb>& row = rows.emplace_back();
        for (int x = 0; x < picture.Width(); ++x) {
            // Also checks that the reader made each pixel opaque, so this helper does not suit
            // pictures that keep the stored fourth byte.
            EXPECT_EQ(picture.Pixel({x, y}) >> 24, 0xFFu) << "opaque at " << x << "," << y;
            row.push_back(picture.Pixel({x, y}) & 0x00FFFFFFu);
        }
    }
    return rows;
}

// A 32-bit BI_RGB file of 3 x 2 pixels, bottom-up unless topDown.
BitmapFile Plain(bool topDown = false, std::uint8_t fourth = 0)
{
    BitmapFile file;
    file.width = 3;
    file.height = topDown ? -2 : 2;
    const std::uint32_t rows[2][3] = {{0x112233, 0x445566, 0x778899},
                                      {0xAABBCC, 0xDDEEFF, 0x010203}};
    for (int stored = 0; stored < 2; ++stored) {
        // Bottom-up files store the lower row first, so stored row 0 is rows[1]; top-down files
        // store them as listed.
        for (const std::uint32_t pixel : rows[topDown ? stored : 1 - stored]) {
            for (int i = 0; i < 3; ++i) {
                // Low byte first: 0x112233 becomes 33 22 11, and the fourth byte follows.
                file.rows.push_back(static_cast<std::uint8_t>(pixel >> (8 * i)));
            }
            file.rows.push_back(fourth);
        }
    }
    return file;
}

// The colours of Plain, top row first. Both lists have to change together.
const std::vector<std::vector<Rgb>> PlainPixels = {{0x112233, 0x445566, 0x778899},
                                                   {0xAABBCC, 0xDDEEFF, 0x010203}};

TEST(Bitmap, ThirtyTwoBitsEitherWayUpWhateverTheFourthByte)
{
    for (const bool topDown : {false, true}) {
        // Nothing, half and full, so a reader that took the fourth byte for opacity would fail at
        // least two of them.
        for (const std::uint8_t fourth : {std::uint8_t{0}, std::uint8_t{0x80}, std::uint8_t{255}}) {
            EXPECT_EQ(PixelsOf(ReadBitmap(Plain(topDown, fourth).Bytes())), PlainPixels)
                << "top-down " << topDown << ", fourth byte " << int{fourth};
        }
    }
}

TEST(Bitmap, EveryOtherKindReadsToTheSamePixels)
{
    struct Case {
        const char* what;
        BitmapFile file;
        std::vector<std::vector<Rgb>> pixels;
    };
    BitmapFile bits24;
    bits24.width = 2;
    bits24.height = 2;
    bits24.bits = 24;
    // Two pixels take 6 bytes and rows are padded to a multiple of four. The first stored row is
    // the lower one, so 30 20 10 turns up as 0x102030 in the second expected row.
    bits24.rows = {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0, // bottom row, padded to 8 bytes
                   0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0, 0, 0};
    BitmapFile bits16; // 5-5-5: full red, full green, full blue, and one step of each
    bits16.width = 4;
    bits16.height = 1;
    bits16.bits = 16;
    // The words are 0x7C00, 0x03E0, 0x001F and 0x0421. A full channel of 31 must give 255, and a
    // single step of 1 gives 8.
    bits16.rows = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x21, 0x04};
    BitmapFile bits565 = bits16; // 5-6-5 through masks
    bits565.compression = 3;
    bits565.masks = {0xF800, 0x07E0, 0x001F};
    // The last word, 0x0821, is one step of each channel. Green has six bits here, so its step is
    // 4 where red and blue get 8: 0x080408.
    bits565.rows = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x21, 0x08};
    BitmapFile fields32 = Plain(); // the plain pixels through masks in a 108-byte header
    fields32.headerSize = 108;
    fields32.compression = 3;
    fields32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    BitmapFile tenBits; // 2-10-10-10: only the top ten bits of each channel count
    tenBits.width = 1;
    tenBits.height = 1;
    tenBits.compression = 3;
    // The bytes below form 0x000003FF, a blue of 1023, which has to be reduced to 255 rather than
    // cut to its low eight bits by chance of position.
    tenBits.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
    tenBits.rows = {0xFF, 0x03, 0x00, 0x00}; // blue full, the others 0
    BitmapFile bits8;
    bits8.width = 3;
    bits8.height = 1;
    bits8.bits = 8;
    bits8.colours = 3;
    bits8.palette = {0x000000, 0xFF8000, 0x0080FF};
    // The fourth byte is padding. An index without a palette entry gives black instead of failing
    // the file.
    bits8.rows = {2, 1, 7, 0}; // index 7 lies beyond the palette
    BitmapFile bits4;
    bits4.width = 3;
    bits4.height = 1;
    bits4.bits = 4;
    // Filled with a colour that is not black, so an index 0 really looked up differs from a pixel
    // never set. The colour count stays 0, which for 4 bits means all 16 entries.
    bits4.palette = std::vector<std::uint32_t>(16, 0x010101);
    bits4.palette[0xA] = 0xAAAAAA;
    bits4.palette[0x5] = 0x555555;
    // The high half of a byte is the left pixel: A, then 5, then 0 from the next byte, which gives
    // 0x010101.
    bits4.rows = {0xA5, 0x00, 0, 0};
    BitmapFile bits1;
    bits1.width = 10;
    bits1.height = 1;
    bits1.bits = 1;
    bits1.palette = {0x000000, 0xFFFFFF};
    // The highest bit is the leftmost pixel. Ten pixels take the first byte and the top two bits
    // of the second, and the row is padded to four bytes.
    bits1.rows = {0b10110000, 0b01000000, 0, 0};
    BitmapFile core = bits4; // the 12-byte header: palette entries of three bytes
    core.headerSize = 12;
    BitmapFile gap = Plain(); // the pixels start after a gap
    // The headers end at 54, so a reader that ignored the offset field would take zeros from the
    // gap for pixels.
    gap.offset = 200;

    const Case cases[] = {
        {"24 bits", bits24, {{0x708090, 0xA0B0C0}, {0x102030, 0x405060}}},
        {"16 bits 5-5-5", bits16, {{0xFF0000, 0x00FF00, 0x0000FF, 0x080808}}},
        {"16 bits 5-6-5", bits565, {{0xFF0000, 0x00FF00, 0x0000FF, 0x080408}}},
        {"32 bits, masks", fields32, PlainPixels},
        {"32 bits, ten-bit masks", tenBits, {{0x0000FF}}},
        {"8 bits", bits8, {{0x0080FF, 0xFF8000, 0x000000}}},
        {"4 bits", bits4, {{0xAAAAAA, 0x555555, 0x010101}}},
        {"1 bit", bits1, {{0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0, 0xFFFFFF}}},
        {"core header", core, {{0xAAAAAA, 0x555555, 0x010101}}},
        {"pixels after a gap", gap, PlainPixels},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelsOf(ReadBitmap(c.file.Bytes())), c.pixels) << c.what;
    }
}

TEST(Bitmap, RunLengthEncodedPixels)
{
    BitmapFile rle8;
    rle8.width = 4;
    rle8.height = 3;
    rle8.bits = 8;
    rle8.compression = 1;
    rle8.colours = 4;
    // Entry 0 is grey, not black, so pixels the data skips over can be told from pixels of index
    // 0.
    rle8.palette = {0x777777, 0x111111, 0x222222, 0x333333};
    // A pair is a count and an index; a count of 0 starts an escape. Rows come bottom first, so
    // the expected rows below stand in the reverse order. In the top row the move leaves one
    // pixel, and of the run of six the three that fit are drawn.
    rle8.rows = {
        2, 1, 2, 2, 0, 0, // bottom row: 1 1 2 2, end of row
        0, 3, 3, 1, 2, 0, // three pixels as they are (3 1 2), padded
        0, 0,             // end of row
        0, 2, 1, 0,       // move one right: the first pixel of the row stays black
        6, 3,             // a run past the row's end is cut
        0, 1,             // the end
    };
    EXPECT_EQ(PixelsOf(ReadBitmap(rle8.Bytes())),
              (std::vector<std::vector<Rgb>>{{0x000000, 0x333333, 0x333333, 0x333333},
                                             {0x333333, 0x111111, 0x222222, 0x000000},
                                             {0x111111, 0x111111, 0x222222, 0x222222}}));

    BitmapFile rle4;
    rle4.width = 6;
    rle4.height = 1;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.palette = std::vector<std::uint32_t>(16, 0);
    for (std::uint32_t i = 1; i <= 4; ++i) {
        // Index i gives the grey 0x11 times i in each channel, so the indices can be read off the
        // expected pixels: 3 is 0x333333.
        rle4.palette[i] = 0x111111 * i;
    }
    // A run alternates between the two halves of its byte, so 3 and 0x12 give 1 2 1. The three
    // plain pixels take two bytes, an even number, so no padding follows them.
    rle4.rows = {3, 0x12, 0, 3, 0x30, 0x40, 0, 1}; // 1 2 1, then three as they are: 3 0 4
    EXPECT_EQ(PixelsOf(ReadBitmap(rle4.Bytes())),
              (std::vector<std::vector<Rgb>>{
                  {0x111111, 0x222222, 0x111111, 0x333333, 0x000000, 0x444444}}));

    BitmapFile early = rle8; // data ending before its end: the rest stays black
    // Keeps the two runs of the bottom row and nothing else. Missing run-length data is accepted,
    // unlike a missing row of uncompressed pixels.
    early.rows.resize(4);
    EXPECT_EQ(PixelsOf(ReadBitmap(early.Bytes())),
              (std::vector<std::vector<Rgb>>{
                  {0, 0, 0, 0}, {0, 0, 0, 0}, {0x111111, 0x111111, 0x222222, 0x222222}}));
}

TEST(Bitmap, DamagedOrUnknownFilesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Only collects the file; the loop at the end reads them all, so one file that gets through
    // does not hide the rest.
    const auto refuse = [&cases](const char* what, const BitmapFile& file) {
        cases.push_back({what, file.Bytes()});
    };
    // Each change starts from a file the reader accepts, so the change is what gets it refused.
    const auto edited = [](auto change) {
        BitmapFile file = Plain();
        change(file);
        return file;
    };
    refuse("zero width", edited([](BitmapFile& f) { f.width = 0; }));
    refuse("negative width", edited([](BitmapFile& f) { f.width = -3; }));
    refuse("zero height", edited([](BitmapFile& f) { f.height = 0; }));
    refuse("wider than 32767", edited([](BitmapFile& f) { f.width = 32768; }));
    // A negative height is a direction, so the limit applies to its size: 32768 is one too many.
    refuse("taller than 32767", edited([](BitmapFile& f) { f.height = -32768; }));
    // Both sides are within their own limit, but 32767 x 2049 is 67139583, just above 2^26 =
    // 67108864.
    refuse("more than 2^26 pixels",
           edited([](BitmapFile& f) { f.width = 32767, f.height = 2049; }));
    refuse("two planes", edited([](BitmapFile& f) { f.planes = 2; }));
    refuse("7 bits", edited([](BitmapFile& f) { f.bits = 7; }));
    refuse("JPEG inside", edited([](BitmapFile& f) { f.compression = 4; }));
    refuse("run-length 32 bits", edited([](BitmapFile& f) { f.compression = 1; }));
    refuse("unknown header size", edited([](BitmapFile& f) { f.headerSize = 44; }));
    // The headers take the first 54 bytes, so 20 points into the middle of them.
    refuse("pixels inside the headers", edited([](BitmapFile& f) { f.offset = 20; }));
    refuse("last row one byte short", edited([](BitmapFile& f) { f.rows.pop_back(); }));
    refuse("masks with no bits", edited([](BitmapFile& f) {
               f.compression = 3;
               f.masks = {0x00FF0000, 0, 0x000000FF};
           }));
    // The red mask has bits 12 to 15 and 20 to 23 but none between; a channel has to be one
    // unbroken run of bits.
    refuse("a mask with a gap", edited([](BitmapFile& f) {
               f.compression = 3;
               f.masks = {0x00F0F000, 0x0000FF00, 0x000000FF};
           }));
    // The header announces masks, but the file ends at byte 54, where they should start.
    refuse("masks beyond the file", edited([](BitmapFile& f) {
               f.compression = 3;
               f.rows.clear();
           }));
    refuse("more than 256 colours", edited([](BitmapFile& f) {
               f.bits = 8;
               f.colours = 257;
           }));
    // 200 entries of four bytes are announced and none is there.
    refuse("palette beyond the file", edited([](BitmapFile& f) {
               f.bits = 8;
               f.colours = 200;
               f.rows.clear();
           }));
    // Run-length data is defined bottom-up, so a negative height cannot go with it.
    refuse("top-down run-length", edited([](BitmapFile& f) {
               f.bits = 8;
               f.compression = 1;
               f.palette = {0};
               f.height = -2;
           }));
    std::vector<std::uint8_t> beyond = Plain().Bytes();
    // Bytes 10 to 13 of the file hold the pixel offset, low byte first: 0x1388 is 5000. Patched
    // here because the offset field of BitmapFile would fill the gap with zeros.
    beyond[10] = 0x88; // the pixels start at 5000
    beyond[11] = 0x13;
    cases.push_back({"pixels beyond the file", beyond});
    std::vector<std::uint8_t> header = Plain().Bytes();
    // Leaves the 14 bytes of the file header and 16 of the 40 that follow.
    header.resize(30);
    cases.push_back({"cut inside the header", header});
    cases.push_back(
        {"no bitmap", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    cases.push_back({"nothing", {}});

    for (const Case& c : cases) {
        // Caught by hand because the message is checked too; an exception of another type ends the
        // test as a failure.
        try {
            ReadBitmap(c.bytes);
            ADD_FAILURE() << c.what << ": read";
        } catch (const EInvalidGraphic& failure) {
            EXPECT_EQ(failure.Message(), "Bitmap image is not valid") << c.what;
        }
    }
}

// A stream that is not a memory stream.
class VectorStream : public TStream {
public:
    explicit VectorStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // At or past the end the count is zero or negative; returning early keeps it away from
        // memcpy, where it would turn into a huge size.
        const std::int64_t n = std::min<std::int64_t>(count, Size() - position_);
        if (n <= 0) {
            return 0;
        }
        std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
        position_ += n;
        return n;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        // The position is not held within the data. Beyond the end Read simply gives 0.
        position_ = origin == TSeekOrigin::soBeginning ? offset
                    : origin == TSeekOrigin::soCurrent ? position_ + offset
                                                       : Size() + offset;
        return position_;
    }
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    void SetSize(std::int64_t) override {}

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

// `file` in a buffer a picture may keep.
std::shared_ptr<const BitmapFileBuffer> BufferOf(const std::vector<std::uint8_t>& file)
{
    // Made writable to be filled, then handed out as read-only, which is how a picture shares it.
    auto buffer = std::make_shared<BitmapFileBuffer>(file.size());
    std::copy(file.begin(), file.end(), buffer->Bytes().begin());
    return buffer;
}

// Whether the picture's pixels lie inside `buffer`.
bool RowsInside(const Picture& picture, const BitmapFileBuffer& buffer)
{
    // Both end rows are tested, since in a bottom-up picture row 0 has the highest address and the
    // last row the lowest.
    const auto* first = reinterpret_cast<const std::uint8_t*>(picture.Row(0));
    const auto* last = reinterpret_cast<const std::uint8_t*>(picture.Row(picture.Height() - 1));
    const std::span<const std::uint8_t> bytes = buffer.Bytes();
    return first >= bytes.data() && last >= bytes.data() && first < bytes.data() + bytes.size() &&
           last < bytes.data() + bytes.size();
}

TEST(BitmapInBuffer, ThirtyTwoBitsAreShownWhereTheyLieAndOutliveTheCallersHandle)
{
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        std::shared_ptr<const BitmapFileBuffer> buffer = BufferOf(Plain(topDown, 0x80).Bytes());
        // A plain pointer that owns nothing: the handle is moved away on the next line, so from
        // then on the picture alone keeps the buffer alive.
        const BitmapFileBuffer* held = buffer.get();
        const Picture picture = ReadBitmap(std::move(buffer));
        EXPECT_TRUE(RowsInside(picture, *held)) << "no copy of the pixels";
        // Counted in pixels, not bytes. It is negative for bottom-up files, where the next row
        // down lies earlier in the buffer.
        EXPECT_EQ(picture.Stride(), topDown ? 3 : -3);
        // The fourth byte stays as stored: colours are compared without it.
        EXPECT_EQ(picture.Pixel({0, 0}), 0x80112233u);
        EXPECT_TRUE(SameColour(picture.Pixel({0, 0}), MakeRgb(0x11, 0x22, 0x33)));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(picture.Pixel({x, y}) & 0x00FFFFFFu, PlainPixels[y][x]);
            }
        }
        // A change to the picture goes to a copy of its own, not into the file.
        Picture changed = picture;
        // The copy shares the pixels until it is changed; the check below would fail if the change
        // reached the shared buffer.
        changed.SetPixel({0, 0}, MakeRgb(1, 2, 3));
        EXPECT_EQ(picture.Pixel({0, 0}), 0x80112233u);
    }
}

TEST(BitmapInBuffer, OtherKindsAndUnalignedPixelsAreCopiedOpaque)
{
    BitmapFile gap = Plain(false, 0x80); // the pixels one byte later: off the word boundary
    // Pixels at 54 can be used in place, as the test before shows, so one byte later they cannot
    // be read as whole words.
    gap.offset = 55;
    BitmapFile fields = Plain(false, 0x80);
    fields.compression = 3;
    // The same layout as plain pixels, and the 12 bytes of masks keep them on a word boundary at
    // 66. The copy is thus due to the kind of file, not to where the pixels lie.
    fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    BitmapFile bits24;
    bits24.width = 3;
    bits24.height = 2;
    bits24.bits = 24;
    // Counts down so that the lower row is stored first, as the positive height asks.
    for (int stored = 1; stored >= 0; --stored) {
        for (const Rgb pixel : PlainPixels[static_cast<std::size_t>(stored)]) {
            bits24.rows.insert(bits24.rows.end(), {static_cast<std::uint8_t>(pixel),
                                                   static_cast<std::uint8_t>(pixel >> 8),
                                                   static_cast<std::uint8_t>(pixel >> 16)});
        }
        bits24.rows.insert(bits24.rows.end(), 3, 0); // rows padded to 12 bytes
    }
    const struct {
        const char* what;
        BitmapFile file;
    } cases[] = {
        {"pixels off a word boundary", gap}, {"32 bits, masks", fields}, {"24 bits", bits24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<const BitmapFileBuffer> buffer = BufferOf(c.file.Bytes());
        const Picture picture = ReadBitmap(buffer);
        EXPECT_FALSE(RowsInside(picture, *buffer));
        // The helper also requires opaque pixels, so the stored 0x80 must have become 0xFF in the
        // copy.
        EXPECT_EQ(PixelsOf(picture), PlainPixels);
    }
    EXPECT_THROW(ReadBitmap(BufferOf({'B', 'M', 1, 2, 3})), EInvalidGraphic);
    // A null buffer is refused with the same exception as bad bytes.
    EXPECT_THROW(ReadBitmap(std::shared_ptr<const BitmapFileBuffer>()), EInvalidGraphic);
}

TEST(BitmapInBuffer, APictureControlShowsItAndKeepsItsPictureOnBadBytes)
{
    TImage image(nullptr);
    const std::shared_ptr<const BitmapFileBuffer> buffer = BufferOf(Plain().Bytes());
    image.LoadBitmap(buffer);
    EXPECT_TRUE(RowsInside(image.Picture(), *buffer));
    EXPECT_THROW(image.LoadBitmap(BufferOf({'B', 'M', 1, 2, 3})), EInvalidGraphic);
    // Still the first buffer: the new bytes must be read in full before the old picture is given
    // up.
    EXPECT_TRUE(RowsInside(image.Picture(), *buffer));
}

TEST(BitmapFromStream, ReadsFromTheStreamsPositionToItsEnd)
{
    std::vector<std::uint8_t> file = Plain().Bytes();
    // Three foreign bytes go in front. Offsets inside the file count from its own start, so they
    // hold only if reading begins at position 3.
    file.insert(file.begin(), {'x', 'y', 'z'});
    // Once from a memory stream and once from a stream of another class, which offers no more than
    // the general stream calls.
    for (const bool memory : {true, false}) {
        TMemoryStream inMemory(file);
        VectorStream other(file);
        TStream& stream = memory ? static_cast<TStream&>(inMemory) : other;
        stream.SetPosition(3);
        TImage image(nullptr);
        image.LoadBitmapFromStream(stream);
        EXPECT_EQ(PixelsOf(image.Picture()), PlainPixels) << memory;
        // The stream is left at its end after loading.
        EXPECT_EQ(stream.Position(), stream.Size()) << memory;
    }
}

TEST(BitmapFromStream, NoBitmapKeepsThePreviousPicture)
{
    TImage image(nullptr);
    const std::vector<std::uint8_t> good = Plain().Bytes();
    TMemoryStream first(good);
    image.LoadBitmapFromStream(first);
    const std::uint8_t garbage[] = {'B', 'M', 1, 2, 3};
    TMemoryStream stream(garbage);
    try {
        image.LoadBitmapFromStream(stream);
        FAIL() << "no failure";
    } catch (const EInvalidGraphic& failure) {
        EXPECT_EQ(failure.Message(), "Bitmap image is not valid");
    }
    TMemoryStream empty;
    EXPECT_THROW(image.LoadBitmapFromStream(empty), EInvalidGraphic);
    // Checked after both failures, the damaged file and the empty stream, so neither may have
    // touched the picture.
    EXPECT_EQ(PixelsOf(image.Picture()), PlainPixels);
}

} // namespace
} // namespace zimbalo::test
