#pragma once
// Lettering from glyphs rendered when the program was built (tools/glyphs) and
// carried in it, so that drawing text loads no font at run time and needs none
// installed. The carried faces are the ones the window definition and the error
// box use: the title's and the display's (every character height the display may
// shrink to), each also at twice the size for dense screens, and the box's.
//
// A face is one family, weight and pixel size. Glyphs are coverage bitmaps
// (0..255, row by row) placed against the pen on the base line; a character the
// face does not carry is drawn as nothing and advances by nothing. Advances and
// kerning are in 64ths of a pixel, as the font gives them: a run's width is the
// sum rounded once at its end, and each glyph is drawn at the whole pixel
// nearest to its exact pen position. The tables hold no pointers, so they stay
// in read-only pages that are only read once a glyph is drawn.

#include "widgets/Picture.h"
#include "widgets/Text.h"
#include "widgets/TextPainter.h"

#include <cstdint>
#include <string_view>

namespace zimbalo {

struct Glyph {
    char32_t character = 0;
    std::int16_t left = 0; // from the pen to the bitmap's first column
    std::int16_t top = 0;  // from the base line up to the bitmap's first row
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int32_t fineAdvance = 0; // how far the pen moves on, in 64ths of a pixel
    std::uint32_t coverage = 0;   // where the bitmap starts in the face's coverage
};

class GlyphFace {
public:
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    // The glyph of `character` (a Unicode code point), or null.
    virtual const Glyph* Find(char32_t character) const = 0;
    // The bitmap of one of this face's glyphs: width * height bytes.
    virtual const std::uint8_t* Coverage(const Glyph& glyph) const = 0;
    // What the pen moves on by between `left` and `right` drawn side by side,
    // beyond their advances, in 64ths of a pixel (usually 0, negative to close up).
    virtual int Kerning(char32_t left, char32_t right) const = 0;

protected:
    ~GlyphFace() = default;
};

// The carried face that draws `font` at `scale`: the same family (names
// compared case-insensitively), weight and pixel size (the size at 1 times the
// scale, rounded half up) where carried,
// else the nearest carried size, preferring the same weight; a family not carried
// is drawn in the labels' family. A positive height is a cell height, turned into
// a pixel size by the family's proportions; 0 is the family's default size.
const GlyphFace& FaceFor(const FontSpec& font, DisplayScale scale);
// The same at a whole `scale`.
const GlyphFace& FaceFor(const FontSpec& font, int scale);
// The error box's face (message and button), and the same at `scale`'s own size.
const GlyphFace& MessageFace();
const GlyphFace& MessageFace(DisplayScale scale);

// The advance of `text`, UTF-8 decoded (a byte that is no part of a valid
// sequence counts as the Latin-1 character it is).
int RunWidth(const GlyphFace& face, std::string_view utf8);
// `utf8` with its base line starting at `pen`, blended in `colour`, cut to `clip`.
void DrawRun(Picture& target, Point pen, const Rect& clip, const GlyphFace& face,
             std::string_view utf8, Rgb colour);

// The TextEngine of the carried faces (window pixels, scale 1). Label texts are
// Latin-1.
class GlyphTextEngine final : public TextEngine {
public:
    FontMetrics Metrics(const FontSpec& font) const override;
    int Width(const FontSpec& font, std::string_view text) const override;
};

// The TextPainter of the carried faces, for a PictureCanvas.
class GlyphPainter final : public TextPainter {
public:
    void DrawText(Picture& target, Point at, const Rect& clip, DisplayScale scale,
                  std::string_view text, const FontSpec& font, Rgb colour) const override;
};

} // namespace zimbalo
