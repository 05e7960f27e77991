// Our bitmap reader against Qt's decoder, which read every bitmap before the
// toolkit had a reader of its own, and the shape made from a picture against
// Qt's mask of the same picture.

#include "BitmapFile.h"

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "widgets/Bitmap.h"
#include "widgets/Shape.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QBuffer>
#include <QPainter>

#include <vector>

namespace zimbalo::test {
namespace {

QImage ReadByQt(const std::vector<std::uint8_t>& file)
{
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage ReadByUs(const std::vector<std::uint8_t>& file)
{
    return QtImage(ReadBitmap(file)).copy();
}

std::vector<std::uint8_t> WrittenByQt(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

// A picture with its pixels all different, the key colour among them.
QImage Sample(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y + 11) % 256));
        }
    }
    image.setPixel(1, 2, qRgb(221, 48, 134));
    return image;
}

TEST(QtPicture, BitmapsQtWritesReadAsQtReadsThem)
{
    const QImage sample = Sample(7, 5);
    struct Case {
        const char* what;
        QImage image;
    };
    const Case cases[] = {
        {"24 bits", sample},
        {"8 bits", sample.convertToFormat(QImage::Format_Indexed8)},
        {"1 bit", sample.convertToFormat(QImage::Format_Mono)},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> file = WrittenByQt(c.image);
        EXPECT_EQ(ReadByUs(file), ReadByQt(file)) << c.what << ", " << int{file[28]} << " bits";
    }
}

TEST(QtPicture, KindsMadeByHandReadAsQtReadsThem)
{
    BitmapFile plain; // 32 bits, bottom-up, with a fourth byte that is no alpha
    plain.width = 3;
    plain.height = 2;
    plain.rows = {0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x00, 0x99, 0x88, 0x77, 0xFF,
                  0xCC, 0xBB, 0xAA, 0x01, 0xFF, 0xEE, 0xDD, 0x02, 0x03, 0x02, 0x01, 0x03};
    BitmapFile topDown = plain;
    topDown.height = -2;
    BitmapFile fields = plain; // the same words through masks
    fields.compression = 3;
    fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    BitmapFile runs; // RLE8: two runs, a row end, three pixels as they are, the end
    runs.width = 4;
    runs.height = 2;
    runs.bits = 8;
    runs.compression = 1;
    runs.colours = 4;
    runs.palette = {0x102030, 0xA0B0C0, 0xFF0000, 0x00FF00};
    runs.rows = {2, 1, 2, 2, 0, 0, 0, 3, 3, 1, 2, 0, 0, 1};
    BitmapFile core; // the 12-byte header, 4 bits
    core.headerSize = 12;
    core.width = 3;
    core.height = 1;
    core.bits = 4;
    core.palette = std::vector<std::uint32_t>(16, 0x123456);
    core.palette[2] = 0xABCDEF;
    core.rows = {0x20, 0x10, 0, 0};
    for (const BitmapFile* file : {&plain, &topDown, &fields, &runs, &core}) {
        const std::vector<std::uint8_t> bytes = file->Bytes();
        EXPECT_EQ(ReadByUs(bytes), ReadByQt(bytes))
            << file->bits << " bits, compression " << file->compression;
    }
}

struct NoEvents final : WindowEvents {
    void Paint(Canvas&, const Rect&) noexcept override {}
    void MouseDown(const MouseInput&) noexcept override {}
    void MouseMove(const MouseInput&) noexcept override {}
    void MouseUp(const MouseInput&) noexcept override {}
    void MouseLeave() noexcept override {}
    void KeyPress(char) noexcept override {}
    void CloseRequested() noexcept override {}
    void ScaleChanged() noexcept override {}
};

TEST(QtPicture, ShapeIsQtsMaskOfEveryPixelNotInTheKeyColour)
{
    QImage picture(37, 23, QImage::Format_RGB32);
    const QRgb key = qRgb(221, 48, 134);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool hole = (x * 7 + y * 3) % 5 == 0 || x < y || x == 36;
            // A colour one step off the key belongs to the window.
            picture.setPixel(x, y, hole ? key : (x % 2 != 0 ? qRgb(221, 48, 135) : qRgb(x, y, 0)));
        }
    }
    const Picture ours =
        Picture::Wrap(reinterpret_cast<const Rgb*>(picture.constBits()),
                      {picture.width(), picture.height()}, picture.width(), nullptr);
    NoEvents events;
    QtTextEngine text;
    QtWindow window(events, text);
    window.SetShape(ShapeRects(ours, key));
    const QRegion expected(QBitmap::fromImage(picture.createMaskFromColor(key, Qt::MaskInColor)));
    EXPECT_EQ(window.mask(), expected);
}

// A picture wrapped over rows stored bottom-up (as a bitmap file's are) is drawn
// upright, at ratio 1 and as the fine picture at ratio 2, and nothing around it.
TEST(QtPicture, BottomUpPicturesDrawUpright)
{
    const Size size{6, 4};
    std::vector<Rgb> stored(static_cast<std::size_t>(size.width * size.height));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        stored[i] = MakeRgb(static_cast<int>(i * 13), static_cast<int>(i * 7), 200);
    }
    const Picture bottomUp =
        Picture::Wrap(stored.data() + (size.height - 1) * size.width, size, -size.width, nullptr);
    const Picture upright = bottomUp.Copy(bottomUp.Bounds());
    ASSERT_LT(bottomUp.Stride(), 0);
    ASSERT_GT(upright.Stride(), 0);

    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        // Device pixels: a margin of two window pixels around the picture's place.
        const int margin = 2 * ratio;
        QImage target(size.width + 2 * margin, size.height + 2 * margin, QImage::Format_RGB32);
        target.fill(qRgb(1, 2, 3));
        target.setDevicePixelRatio(ratio);
        {
            QPainter painter(&target);
            const QtTextEngine text;
            QtCanvas canvas(painter, text);
            if (ratio == 1) {
                canvas.DrawPicture({2, 2}, bottomUp);
            } else {
                const Picture coarse = Picture::Filled({size.width / 2, size.height / 2});
                canvas.DrawFinePicture({2, 2}, coarse, bottomUp);
            }
        }
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const Point inPicture{x - margin, y - margin};
                const QRgb expected = upright.Bounds().Contains(inPicture)
                                          ? QRgb{upright.Pixel(inPicture) | 0xFF000000u}
                                          : qRgb(1, 2, 3);
                ASSERT_EQ(target.pixel(x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
}

} // namespace
} // namespace zimbalo::test
