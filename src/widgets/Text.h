#pragma once
// Lettering as the window toolkit asks for it, and what a back end must answer
// about it. Texts are single-byte strings, drawn as Latin-1.
//
// FontSpec.height follows the window definition's convention: a negative value is
// the character height in pixels (the em size: -21 draws 21-pixel letters), a
// positive value the cell height (character height plus internal leading), 0 the
// back end's default.
//
// TextEngine is the back end's measuring side: it answers without a window and
// without drawing, so labels can size and lay out their text while a definition
// is read. A line of text is drawn with its top at the line's top; a line is
// Metrics(font).Height() pixels tall.

#include <string>
#include <string_view>

namespace zimbalo {

struct FontSpec {
    std::string name;
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
    int ascent = 0;  // from the line's top to the base line
    int descent = 0; // from the base line to the line's bottom
    int Height() const { return ascent + descent; }
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    virtual FontMetrics Metrics(const FontSpec& font) const = 0;
    // The advance of `text` on one line, in pixels.
    virtual int Width(const FontSpec& font, std::string_view text) const = 0;
};

} // namespace zimbalo
