// Pictures read from bitmap files, and the shape made from a picture.

#include "TestForm.h"

#include "toolkit/Stream.h"
#include "widgets/Form.h"
#include "widgets/Image.h"

#include <gtest/gtest.h>

#include <QBitmap>

#include <algorithm>
#include <cstring>

namespace zimbalo::test {
namespace {

// A 32-bit BI_RGB bitmap file of a 3 x 2 picture; rows bottom-up unless topDown.
std::vector<std::uint8_t> PlainBitmap(bool topDown, std::uint8_t fourth = 255)
{
    // The colours are 0xRRGGBB, with the top byte left free for the fourth one. All six differ, so
    // a swapped row, column or channel shows.
    const std::uint32_t pixels[2][3] = {{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}};
    // 54 bytes of headers and six pixels of 4 bytes. A row of 12 bytes is already a multiple of
    // four and needs no padding. Fields not set below stay 0, the compression among them, which is
    // what BI_RGB means.
    std::vector<std::uint8_t> file(54 + 24, 0);
    // The file is little-endian: 0x112233 with 255 on top is stored as 33 22 11 FF, blue first.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    // A negative height marks rows stored from the top down.
    put32(22, topDown ? static_cast<std::uint32_t>(-2) : 2u);
    file[26] = 1;
    file[28] = 32;
    for (int row = 0; row < 2; ++row) {
        // Bottom-up, the picture's row 0 is the second one stored and starts at 54 + 12 = 66;
        // top-down it starts at 54.
        const int stored = topDown ? row : 1 - row;
        for (int x = 0; x < 3; ++x) {
            put32(54 + static_cast<std::size_t>(stored * 12 + x * 4), pixels[row][x] | (std::uint32_t{fourth} << 24));
        }
    }
    return file;
}

QImage Read(const std::vector<std::uint8_t>& file)
{
    // An exception from the loader passes through to the caller, which the test of the damaged
    // files relies on.
    TImage image(nullptr);
    TMemoryStream stream(file);
    image.LoadBitmapFromStream(stream);
    return image.Picture();
}

// A stream that is not a memory stream.
class VectorStream : public TStream {
public:
    // With no memory of its own to offer, this stream makes a loader go through Read.
    explicit VectorStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        // Hands out at most what is left: at position 70 of 81 a request for 50 returns 11. At the
        // end, or beyond it after a Seek, nothing is left and the result is 0.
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

// The reference for the expected pixels. Naming the format spares Qt the guess, and the conversion
// gives both sides of a comparison the same format.
QImage ReadByQt(const std::vector<std::uint8_t>& file)
{
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
    return picture.convertToFormat(QImage::Format_RGB32);
}

TEST(Picture, ThirtyTwoBitBitmapsReadAsQtReadsThem)
{
    for (const bool topDown : {false, true}) {
        // The fourth byte of such a pixel is not alpha: even with 0 the picture has to come out
        // opaque, as the qRgb values below are.
        for (const std::uint8_t fourth : {std::uint8_t{255}, std::uint8_t{0}}) {
            const std::vector<std::uint8_t> file = PlainBitmap(topDown, fourth);
            const QImage picture = Read(file);
            EXPECT_EQ(picture.format(), QImage::Format_RGB32);
            EXPECT_EQ(picture, ReadByQt(file)) << topDown << " " << int{fourth};
            EXPECT_EQ(picture.pixel(0, 0), qRgb(0x11, 0x22, 0x33));
            EXPECT_EQ(picture.pixel(2, 1), qRgb(0x01, 0x02, 0x03));
        }
    }
}

TEST(Picture, ReadsFromTheStreamsPositionToItsEnd)
{
    std::vector<std::uint8_t> file = PlainBitmap(false);
    // Three bytes that belong to no bitmap. A loader that went back to the start would meet 'x'
    // where 'B' should be.
    file.insert(file.begin(), {'x', 'y', 'z'});
    for (const bool memory : {true, false}) {
        TMemoryStream inMemory(file);
        VectorStream other(file);
        // Both kinds of stream take the same steps, so they must give the same picture and be left
        // at the same place.
        TStream& stream = memory ? static_cast<TStream&>(inMemory) : other;
        stream.SetPosition(3);
        TImage image(nullptr);
        image.LoadBitmapFromStream(stream);
        EXPECT_EQ(image.Picture(), ReadByQt(PlainBitmap(false))) << memory;
        EXPECT_EQ(stream.Position(), stream.Size()) << memory;
    }
}

TEST(Picture, OtherKindsGoThroughQtsDecoder)
{
    QImage source(5, 4, QImage::Format_RGB32);
    source.fill(QColor(9, 80, 200));
    source.setPixelColor(1, 2, QColor(221, 48, 134));
    const std::vector<std::uint8_t> file = BitmapFile(source);   // Qt writes 24 bits
    // Guards the premise: with 32 bits here the file would be of the kind tested above, and this
    // test would show nothing new.
    ASSERT_EQ(file[28], 24);
    EXPECT_EQ(Read(file).convertToFormat(QImage::Format_RGB32), source);
}

// Qt's decoder would read the short one with undefined pixels.
TEST(Picture, DamagedThirtyTwoBitBitmapsAreRefused)
{
    std::vector<std::uint8_t> cut = PlainBitmap(false);
    cut.resize(cut.size() - 1);   // the last row is one byte short
    std::vector<std::uint8_t> wide = PlainBitmap(false);
    // This is the top byte of the little-endian width, which becomes 0x7F000003.
    wide[21] = 0x7F;              // width beyond any limit
    std::vector<std::uint8_t> early = PlainBitmap(false);
    early[10] = 20;               // pixels inside the headers
    std::vector<std::uint8_t> zeroHeight = PlainBitmap(false);
    std::memset(&zeroHeight[22], 0, 4);
    // Each file is a good one with a single damage, so no refusal can be owed to another.
    for (const auto& file : {cut, wide, early, zeroHeight}) {
        EXPECT_THROW(Read(file), EInvalidGraphic);
    }
}

TEST(Picture, ShapeIsEveryPixelNotInTheKeyColour)
{
    QImage picture(37, 23, QImage::Format_RGB32);
    const QRgb key = qRgb(221, 48, 134);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // One pixel in five along a row is a hole, which leaves runs of four at most. The
            // second condition makes the rows start further right as y grows, and the last ends
            // every row with a hole.
            const bool hole = (x * 7 + y * 3) % 5 == 0 || x < y || x == 36;
            // A colour one step off the key belongs to the window.
            picture.setPixel(x, y, hole ? key : (x % 2 != 0 ? qRgb(221, 48, 135) : qRgb(x, y, 0)));
        }
    }
    // Qt's own mask of the key colour is the reference for the region.
    const QRegion expected(QBitmap::fromImage(picture.createMaskFromColor(key, Qt::MaskInColor)));
    EXPECT_EQ(TForm::ShapeRegion(picture, key), expected);
}

} // namespace
} // namespace zimbalo::test
