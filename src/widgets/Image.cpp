#include "widgets/Image.h"

#include "widgets/Form.h"

#include <QPainter>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace zimbalo {

namespace {

std::uint32_t U32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

enum class PlainRead { OtherKind, Damaged, Read };

// The skin's own kind of bitmap (40-byte header, 32 bits, BI_RGB), whose rows
// are already Qt's RGB32 pixels on a little-endian machine: copied row by row,
// several times faster than the general decoder, which takes every other kind.
// A file of this kind whose sizes are out of bounds, or that does not hold all
// its rows, is Damaged (Qt's decoder would read a short file with undefined
// pixels).
PlainRead ReadPlainBitmap(const std::uint8_t* file, std::size_t size, QImage& picture)
{
    if constexpr (std::endian::native != std::endian::little) {
        return PlainRead::OtherKind;
    }
    constexpr std::size_t headers = 14 + 40;
    if (size < headers || file[0] != 'B' || file[1] != 'M' || U32(file + 14) != 40 || U16(file + 26) != 1 ||
        U16(file + 28) != 32 || U32(file + 30) != 0) {
        return PlainRead::OtherKind;
    }
    const std::uint32_t offset = U32(file + 10);
    const auto width = static_cast<std::int32_t>(U32(file + 18));
    const auto height = static_cast<std::int32_t>(U32(file + 22));
    constexpr std::int32_t limit = 32767;
    if (offset < headers || width <= 0 || width > limit || height == 0 || height > limit || height < -limit) {
        return PlainRead::Damaged;
    }
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    if (offset + rows * rowBytes > size) {
        return PlainRead::Damaged;
    }
    QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
    if (image.isNull()) {
        return PlainRead::Damaged;
    }
    for (std::uint64_t row = 0; row < rows; ++row) {
        const std::uint64_t stored = height > 0 ? rows - 1 - row : row;   // positive height: bottom-up
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(row)));
        std::memcpy(line, file + offset + stored * rowBytes, static_cast<std::size_t>(rowBytes));
        for (std::int32_t x = 0; x < width; ++x) {
            line[x] |= 0xFF000000u;   // the fourth byte is unused; RGB32 wants it full
        }
    }
    picture = std::move(image);
    return PlainRead::Read;
}

} // namespace

void TImage::LoadBitmapFromStream(TStream& stream)
{
    const std::int64_t count = stream.Size() - stream.Position();
    if (count <= 0 || count > std::numeric_limits<int>::max()) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    // A memory stream (what the store hands out) is read in place: the
    // background is almost a megabyte.
    std::vector<std::uint8_t> copy;
    const std::uint8_t* bytes = nullptr;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        bytes = memory->Memory() + memory->Position();
        memory->Seek(0, TSeekOrigin::soEnd);
    } else {
        copy.resize(static_cast<std::size_t>(count));
        stream.ReadBuffer(copy.data(), count);
        bytes = copy.data();
    }
    QImage picture;
    const PlainRead plain = ReadPlainBitmap(bytes, static_cast<std::size_t>(count), picture);
    if (plain == PlainRead::Damaged ||
        (plain == PlainRead::OtherKind && !picture.loadFromData(bytes, static_cast<int>(count), "BMP"))) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    picture_ = std::move(picture);
    FitToPicture();
    Invalidate();
    if (Parent() != nullptr) {
        Parent()->InvalidateShape();
    }
}

void TImage::SetAutoSize(bool value)
{
    autoSize_ = value;
    FitToPicture();
}

void TImage::FitToPicture()
{
    if (autoSize_ && !picture_.isNull()) {
        SetBounds(Left(), Top(), picture_.width(), picture_.height());
    }
}

void TImage::Paint(QPainter& painter)
{
    if (!picture_.isNull()) {
        painter.drawImage(0, 0, picture_);
    }
}

void TImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    pressed_ = button == TMouseButton::mbLeft && (shift & ssDouble) == 0;
    TControl::MouseDown(button, shift, x, y);
}

void TImage::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    if (button != TMouseButton::mbLeft || !pressed_) {
        return;
    }
    pressed_ = false;
    if (x >= 0 && y >= 0 && x < Width() && y < Height()) {
        OnClick(this);
    }
}

const PropertyTable& TImage::Published() const
{
    static const PropertyTable table =
        Publisher<TImage>(TControl::StaticPublished())
            .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, Stored::Default(false))
            .Event<TNotifyEvent>("OnClick", &TControl::OnClick)
            .Event<TMouseEvent>("OnMouseDown", &TControl::OnMouseDown)
            .Event<TNotifyEvent>("OnMouseEnter", &TControl::OnMouseEnter)
            .Event<TNotifyEvent>("OnMouseLeave", &TControl::OnMouseLeave)
            .Build();
    return table;
}

} // namespace zimbalo
