// Measuring and drawing runs of the carried glyphs (GlyphText.h), and choosing
// the face for a font from the carried ones (CarriedFace.h).
#include "glyphs/GlyphText.h"
#include "base/SameText.h"
#include "glyphs/CarriedFace.h"
#include "glyphs/TextDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zimbalo {

const Glyph* CarriedFace::Find(char32_t character) const
{
    const auto glyphs = data_.glyphs;
    const auto found = std::lower_bound(
        glyphs.begin(), glyphs.end(), character,
        [](const Glyph& glyph, char32_t wanted) { return glyph.character < wanted; });
    return found != glyphs.end() && found->character == character ? &*found : nullptr;
}

int CarriedFace::Kerning(char32_t left, char32_t right) const
{
    const auto pairs = data_.kerning;
    const auto found =
        std::lower_bound(pairs.begin(), pairs.end(), KerningPair{left, right, 0},
                         [](const KerningPair& a, const KerningPair& b) {
                             return a.left != b.left ? a.left < b.left : a.right < b.right;
                         });
    return found != pairs.end() && found->left == left && found->right == right ? found->adjust : 0;
}

namespace {

using NextCharacter = char32_t (*)(std::string_view&);

// Sixty-fourths of a pixel to whole pixels, halves rounded up, as the font
// engine rounds a run's width.
int RoundFine(std::int64_t fine)
{
    return static_cast<int>((fine + 32) >> 6);
}

// Calls `place(glyph, pen)` for every carried character of `text` with the pen's
// exact position from the run's start (64ths of a pixel); returns the run's
// advance. A character that is not carried takes no room and breaks kerning.
template <typename Place>
std::int64_t WalkRun(const GlyphFace& face, std::string_view text, NextCharacter next,
                     Place&& place)
{
    std::int64_t pen = 0;
    char32_t previous = 0;
    bool kernWithPrevious = false;
    while (!text.empty()) {
        const char32_t character = next(text);
        const Glyph* glyph = face.Find(character);
        if (glyph == nullptr) {
            kernWithPrevious = false;
            continue;
        }
        if (kernWithPrevious) {
            pen += face.Kerning(previous, character);
        }
        place(*glyph, pen);
        pen += glyph->fineAdvance;
        previous = character;
        kernWithPrevious = true;
    }
    return pen;
}

// `colour` over `under` by `coverage` (0..255), each channel rounded; the
// target's alpha byte stays as it was.
Rgb Blend(Rgb under, Rgb colour, unsigned coverage)
{
    if (coverage == 255) {
        return (under & 0xFF000000u) | (colour & 0x00FFFFFFu);
    }
    Rgb blended = under & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned from = under >> shift & 0xFFu;
        const unsigned to = colour >> shift & 0xFFu;
        blended |= ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
    }
    return blended;
}

void DrawGlyph(Picture& target, const Rect& area, Point corner, const Glyph& glyph,
               const std::uint8_t* coverage, Rgb colour)
{
    const Rect box{corner.x, corner.y, glyph.width, glyph.height};
    const Rect drawn = box.Intersected(area);
    for (int y = drawn.top; y < drawn.Bottom(); ++y) {
        const std::uint8_t* from = coverage + static_cast<std::ptrdiff_t>(y - box.top) * box.width +
                                   (drawn.left - box.left);
        Rgb* row = target.MutableRow(y);
        for (int x = drawn.left; x < drawn.Right(); ++x, ++from) {
            if (*from != 0) {
                row[x] = Blend(row[x], colour, *from);
            }
        }
    }
}

void Draw(Picture& target, Point pen, const Rect& clip, const GlyphFace& face,
          std::string_view text, NextCharacter next, Rgb colour)
{
    const Rect area = clip.Intersected(target.Bounds());
    if (area.IsEmpty()) {
        return;
    }
    WalkRun(face, text, next, [&](const Glyph& glyph, std::int64_t fine) {
        // The glyph at the whole pixel nearest to its exact place.
        const Point corner{pen.x + RoundFine(fine) + glyph.left, pen.y - glyph.top};
        DrawGlyph(target, area, corner, glyph, face.Coverage(glyph), colour);
    });
}

int Width(const GlyphFace& face, std::string_view text, NextCharacter next)
{
    return RoundFine(WalkRun(face, text, next, [](const Glyph&, std::int64_t) {}));
}

// The pixel size `font` asks of `face`'s family, as the Qt back end reads the
// height: an em size, a cell height, or the default.
int PixelSize(const FontSpec& font, const CarriedFaceData& family)
{
    if (font.height < 0) {
        return -font.height;
    }
    if (font.height == 0) {
        return family.defaultPixelSize;
    }
    return std::max(1, static_cast<int>(std::lround(font.height * 100.0 / family.cellAt100)));
}

// How far `face` is from what is asked: weight first, then size (a smaller face
// wins a tie, so that text rather fits than overflows).
int Distance(const CarriedFaceData& face, bool bold, int pixelSize)
{
    const int sizeDistance =
        std::abs(face.pixelSize - pixelSize) * 2 + (face.pixelSize > pixelSize ? 1 : 0);
    return (face.bold == bold ? 0 : 1 << 20) + sizeDistance;
}

} // namespace

const GlyphFace& FaceFor(const FontSpec& font, int scale)
{
    return FaceFor(font, DisplayScale::FromQuarters(4 * std::max(scale, 1)));
}

const GlyphFace& FaceFor(const FontSpec& font, DisplayScale scale)
{
    const auto faces = CarriedFaces();
    std::string_view family = faces.front().Data().family;
    const CarriedFaceData* sameFamily = nullptr;
    for (const CarriedFace& face : faces) {
        if (SameText(face.Data().family, font.name)) {
            family = face.Data().family;
            if (sameFamily == nullptr || face.Data().bold == font.bold) {
                sameFamily = &face.Data();
            }
        }
    }
    if (sameFamily == nullptr) {
        sameFamily = &faces.front().Data();
    }
    const int pixelSize = scale.ToScreen(PixelSize(font, *sameFamily));
    const CarriedFace* best = nullptr;
    int bestDistance = 0;
    for (const CarriedFace& face : faces) {
        if (face.Data().family != family) {
            continue;
        }
        const int distance = Distance(face.Data(), font.bold, pixelSize);
        if (best == nullptr || distance < bestDistance) {
            best = &face;
            bestDistance = distance;
        }
    }
    return *best;
}

const GlyphFace& MessageFace()
{
    return CarriedMessageFace();
}

const GlyphFace& MessageFace(DisplayScale scale)
{
    if (scale.IsOne()) {
        return CarriedMessageFace();
    }
    const CarriedFaceData& message = CarriedMessageFace().Data();
    return FaceFor(FontSpec{std::string(message.family), -message.pixelSize, message.bold}, scale);
}

int RunWidth(const GlyphFace& face, std::string_view utf8)
{
    return Width(face, utf8, NextUtf8);
}

void DrawRun(Picture& target, Point pen, const Rect& clip, const GlyphFace& face,
             std::string_view utf8, Rgb colour)
{
    Draw(target, pen, clip, face, utf8, NextUtf8, colour);
}

FontMetrics GlyphTextEngine::Metrics(const FontSpec& font) const
{
    const GlyphFace& face = FaceFor(font, 1);
    return {face.Ascent(), face.Descent()};
}

int GlyphTextEngine::Width(const FontSpec& font, std::string_view text) const
{
    return zimbalo::Width(FaceFor(font, 1), text, NextLatin1);
}

void GlyphPainter::DrawText(Picture& target, Point at, const Rect& clip, DisplayScale scale,
                            std::string_view text, const FontSpec& font, Rgb colour) const
{
    // The base line where the window's own line puts it, `scale` times as far
    // down, as a toolkit lays a line out before magnifying it.
    const int ascent = scale.ToScreen(FaceFor(font, 1).Ascent());
    Draw(target, {at.x, at.y + ascent}, clip, FaceFor(font, scale), text, NextLatin1, colour);
}

} // namespace zimbalo
