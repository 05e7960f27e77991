#include "platform/qt/QtCanvas.h"

#include "platform/qt/QtText.h"
#include "widgets/DisplayScale.h"
#include "widgets/Resample.h"

#include <QPainter>

namespace zimbalo {

QImage QtImage(const Picture& picture)
{
    if (picture.IsNull()) {
        return {};
    }
    if (picture.Stride() < 0) {
        return QtImage(picture.Copy(picture.Bounds())).copy();
    }
    return QImage(
        reinterpret_cast<const uchar*>(picture.Row(0)), picture.Width(), picture.Height(),
        static_cast<qsizetype>(picture.Stride() * static_cast<std::ptrdiff_t>(sizeof(Rgb))),
        QImage::Format_RGB32);
}

namespace {

// Draws `picture`, `ratio` of its pixels to a painter pixel each way, with its
// top-left corner at `at`. A bottom-up picture (a bitmap file's rows wrapped in
// place) is drawn from its rows as stored, mirrored by the painter: nothing is
// copied, where QtImage would copy the whole picture on every paint.
void DrawAt(QPainter& painter, QPoint at, const Picture& picture, qreal ratio)
{
    if (picture.Stride() >= 0) {
        QImage image = QtImage(picture);
        image.setDevicePixelRatio(ratio);
        painter.drawImage(at, image);
        return;
    }
    const Rgb* lowest = picture.Row(picture.Height() - 1);
    QImage stored(
        reinterpret_cast<const uchar*>(lowest), picture.Width(), picture.Height(),
        static_cast<qsizetype>(-picture.Stride() * static_cast<std::ptrdiff_t>(sizeof(Rgb))),
        QImage::Format_RGB32);
    stored.setDevicePixelRatio(ratio);
    painter.save();
    painter.translate(at.x(), at.y() + picture.Height() / ratio);
    painter.scale(1, -1);
    painter.drawImage(QPointF(0, 0), stored);
    painter.restore();
}

} // namespace

void QtCanvas::Save()
{
    painter_.save();
}

void QtCanvas::Restore()
{
    painter_.restore();
}

void QtCanvas::Translate(Point by)
{
    painter_.translate(by.x, by.y);
}

void QtCanvas::ClipTo(const Rect& rect)
{
    painter_.setClipRect(QRect(rect.left, rect.top, rect.width, rect.height), Qt::IntersectClip);
}

void QtCanvas::DrawPicture(Point at, const Picture& picture)
{
    if (!picture.IsNull()) {
        DrawAt(painter_, QPoint(at.x, at.y), picture, 1);
    }
}

void QtCanvas::DrawFinePicture(Point at, const Picture& picture, const Picture& fine)
{
    const qreal ratio = painter_.device()->devicePixelRatioF();
    if (ratio <= 1 || fine.Width() != picture.Width() * kFineScale ||
        fine.Height() != picture.Height() * kFineScale) {
        DrawPicture(at, picture);
        return;
    }
    DrawFineOnly(at, picture.GetSize(), fine);
}

void QtCanvas::DrawFineOnly(Point at, Size size, const Picture& fine)
{
    if (fine.GetSize() != Size{size.width * kFineScale, size.height * kFineScale}) {
        return;
    }
    const qreal ratio = painter_.device()->devicePixelRatioF();
    const DisplayScale scale = DisplayScale::FromRatio(ratio);
    const QTransform& transform = painter_.transform();
    if (scale.Quarters() % 4 != 0 && scale.Ratio() == ratio && transform.isTranslating() &&
        !transform.isScaling() && transform.dx() == qRound(transform.dx()) &&
        transform.dy() == qRound(transform.dy())) {
        // The window pixels of the picture, and the device pixels they cover.
        const Point origin{qRound(transform.dx()) + at.x, qRound(transform.dy()) + at.y};
        const Rect device = scale.ToScreen(Rect{origin.x, origin.y, size.width, size.height});
        Picture scaled = Picture::Filled(device.GetSize());
        DrawScaled(scaled, scaled.Bounds(), fine, {kFineScale, origin, scale, device.TopLeft()},
                   key_);
        painter_.save();
        painter_.resetTransform();
        painter_.scale(1 / ratio, 1 / ratio); // device pixels, one to one
        QImage image = QtImage(scaled);
        painter_.drawImage(QPointF(device.left, device.top), image);
        painter_.restore();
        return;
    }
    painter_.save();
    // Pixel for pixel at ratio 2; smoothly scaled at any other ratio.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, ratio != kFineScale);
    DrawAt(painter_, QPoint(at.x, at.y), fine, kFineScale);
    painter_.restore();
}

void QtCanvas::FillRect(const Rect& rect, Rgb colour)
{
    painter_.fillRect(QRect(rect.left, rect.top, rect.width, rect.height),
                      QColor::fromRgb(colour | 0xFF000000u));
}

void QtCanvas::DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour)
{
    painter_.setFont(text_.FontOf(font));
    painter_.setPen(QColor::fromRgb(colour | 0xFF000000u));
    painter_.drawText(QPoint(at.x, at.y + text_.MetricsOf(font).ascent()), Latin1(text));
}

} // namespace zimbalo
