/*
 * Measures a font through Qt and cuts each requested character out of an image of its own.
 * RenderFace makes the font and its metrics, then has Render draw every character, find the box
 * around its ink and copy the coverage inside that box. The kerning pass comes after that, because
 * it subtracts the advances stored in the finished glyphs.
 */
#include "RenderedFace.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace glyphtool {

namespace {

QFont FontOf(const FaceRequest& request, int pixelSize)
{
    QFont font(QString::fromStdString(request.family));
    font.setBold(request.bold);
    font.setPixelSize(pixelSize);
    return font;
}

QString Text(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// Rounds to the nearest 64th: 7.25 pixels become 464.
int Fine(double pixels)
{
    return static_cast<int>(std::lround(pixels * 64));
}

// `character` drawn white on black with its pen on a whole pixel, as QPainter
// draws text into an RGB32 image, its red channel read as coverage.
RenderedGlyph Render(const QFont& font, const QFontMetricsF& metrics, char32_t character)
{
    // The size must have been set in pixels, as FontOf does, since QFont reports -1 otherwise. At
    // size 20 the image is 100 by 80 with the pen at (40, 40), which leaves room for ink left of
    // the pen and below the base line.
    const int size = font.pixelSize();
    const QPoint pen(2 * size, 2 * size);
    QImage image(5 * size, 4 * size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pen, Text(character));
    painter.end();

    // The bounds start inside out, so the first inked pixel sets all four, and `right` stays -1
    // when nothing was drawn.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    RenderedGlyph glyph;
    glyph.character = character;
    glyph.advance = Fine(metrics.horizontalAdvance(Text(character)));
    if (right < 0) {
        return glyph; // no ink: a space
    }
    // Ink on the border may have been cut off by the image, so the glyph is refused.
    if (left == 0 || top == 0 || right == image.width() - 1 || bottom == image.height() - 1) {
        throw std::runtime_error("a glyph reaches the edge of its image");
    }
    // With the pen at (40, 40), ink in columns 41 to 50 and rows 26 to 39 gives left 1, top 14,
    // width 10 and height 14. `left` is negative for ink that starts before the pen.
    glyph.left = left - pen.x();
    glyph.top = pen.y() - top;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    // Rows run from the top down without padding, so coverage holds exactly width * height bytes.
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x <= right; ++x) {
            glyph.coverage.push_back(static_cast<std::uint8_t>(qRed(row[x])));
        }
    }
    return glyph;
}

} // namespace

RenderedFace RenderFace(const FaceRequest& request)
{
    const QFont font = FontOf(request, request.pixelSize);
    const QFontMetrics metrics(font);
    const QFontMetricsF fine(font);
    const QFontMetricsF at100(FontOf(request, 100));

    RenderedFace face;
    face.request = request;
    face.resolvedFamily = QFontInfo(font).family().toStdString();
    face.ascent = metrics.ascent();
    face.descent = metrics.descent();
    face.cellAt100 = at100.ascent() + at100.descent();
    face.defaultPixelSize = QFontInfo(QFont(QString::fromStdString(request.family))).pixelSize();
    // The set is walked in ascending order, which leaves both the glyphs and the kerning pairs
    // below sorted without a separate step.
    for (const char32_t character : request.characters) {
        face.glyphs.push_back(Render(font, fine, character));
    }
    // Kerning as the text layout applies it: a pair's advance beyond its two
    // glyphs' own.
    for (const RenderedGlyph& left : face.glyphs) {
        for (const RenderedGlyph& right : face.glyphs) {
            const int pair =
                Fine(fine.horizontalAdvance(Text(left.character) + Text(right.character)));
            // Advances of 640 and 576 with a measured pair of 1180 give -36. All three are already
            // rounded, so the stored advances plus the adjustment add up exactly to the measured
            // pair.
            const int adjust = pair - left.advance - right.advance;
            if (adjust != 0) {
                face.kerning.push_back({left.character, right.character, adjust});
            }
        }
    }
    return face;
}

} // namespace glyphtool
