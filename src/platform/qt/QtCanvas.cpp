#include "platform/qt/QtCanvas.h"

#include "platform/qt/QtText.h"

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
        painter_.drawImage(at.x, at.y, QtImage(picture));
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
    QImage image = QtImage(fine);
    image.setDevicePixelRatio(kFineScale);
    painter_.save();
    // Pixel for pixel at ratio 2; smoothly scaled at any other ratio.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, ratio != kFineScale);
    painter_.drawImage(QPoint(at.x, at.y), image);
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
