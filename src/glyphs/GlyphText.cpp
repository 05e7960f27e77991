// Placeholder until the rendered glyphs land: every character a filled box.
#include "glyphs/GlyphText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace zimbalo {

namespace {

class BoxFace final : public GlyphFace {
public:
    explicit BoxFace(int size)
        : size_(size),
          pixels_(static_cast<std::size_t>(size * size), 0xFF),
          glyph_{0,
                 static_cast<std::int16_t>(size * 3 / 4),
                 static_cast<std::uint16_t>(size / 2),
                 static_cast<std::uint16_t>(size * 3 / 4),
                 static_cast<std::int16_t>(size * 6 / 10),
                 pixels_.data()}
    {
    }
    int Ascent() const override { return size_ * 9 / 10; }
    int Descent() const override { return size_ / 4; }
    const Glyph* Find(char32_t c) const override { return c > ' ' ? &glyph_ : nullptr; }

private:
    int size_;
    std::vector<std::uint8_t> pixels_;
    Glyph glyph_;
};

int PixelSize(const FontSpec& font)
{
    return font.height < 0    ? -font.height
           : font.height == 0 ? 13
                              : std::max(1, font.height * 4 / 5);
}

} // namespace

const GlyphFace& FaceFor(const FontSpec& font, int scale)
{
    static std::map<int, BoxFace> faces;
    const int size = PixelSize(font) * std::max(scale, 1);
    return faces.try_emplace(size, size).first->second;
}

const GlyphFace& MessageFace()
{
    return FaceFor(FontSpec{"", -12}, 1);
}

int RunWidth(const GlyphFace& face, std::string_view utf8)
{
    int width = 0;
    for (const char c : utf8) {
        const Glyph* glyph = face.Find(static_cast<unsigned char>(c));
        width += glyph != nullptr ? glyph->advance : 0;
    }
    return width;
}

void DrawRun(Picture& target, Point pen, const Rect& clip, const GlyphFace& face,
             std::string_view utf8, Rgb colour)
{
    const Rect area = clip.Intersected(target.Bounds());
    for (const char c : utf8) {
        const Glyph* glyph = face.Find(static_cast<unsigned char>(c));
        if (glyph == nullptr) {
            continue;
        }
        for (int y = 0; y < glyph->height; ++y) {
            for (int x = 0; x < glyph->width; ++x) {
                const Point p{pen.x + glyph->left + x, pen.y - glyph->top + y};
                if (area.Contains(p)) {
                    target.SetPixel(p, colour);
                }
            }
        }
        pen.x += glyph->advance;
    }
}

FontMetrics GlyphTextEngine::Metrics(const FontSpec& font) const
{
    const GlyphFace& face = FaceFor(font, 1);
    return {face.Ascent(), face.Descent()};
}

int GlyphTextEngine::Width(const FontSpec& font, std::string_view text) const
{
    return RunWidth(FaceFor(font, 1), text);
}

void GlyphPainter::DrawText(Picture& target, Point at, const Rect& clip, int scale,
                            std::string_view text, const FontSpec& font, Rgb colour) const
{
    const GlyphFace& face = FaceFor(font, scale);
    DrawRun(target, {at.x, at.y + face.Ascent()}, clip, face, text, colour);
}

} // namespace zimbalo
