#pragma once
// The faces that tools/glyphs rendered when the program was built, as the source
// it generates defines them (CarriedFaces, CarriedMessageFace). Every table is
// constant data: the faces are constant-initialised, so nothing runs at start-up,
// and the glyph, kerning and coverage tables hold no pointers, so their pages are
// read only when a glyph is drawn.
//
// A face's glyphs are sorted by character and its kerning pairs by (left, right),
// both searched by halving.

#include "glyphs/GlyphText.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zimbalo {

struct KerningPair {
    char32_t left = 0;
    char32_t right = 0;
    std::int32_t adjust = 0; // 64ths of a pixel
};

struct CarriedFaceData {
    std::string_view family; // as the window definition names it
    bool bold = false;
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    // The family's ascent plus descent at 100 pixels, in pixels: how a cell height
    // turns into a pixel size.
    double cellAt100 = 0;
    int defaultPixelSize = 0; // the family's size when a font asks for none
    std::span<const Glyph> glyphs;
    std::span<const KerningPair> kerning;
    const std::uint8_t* coverage = nullptr;
};

class CarriedFace final : public GlyphFace {
public:
    constexpr explicit CarriedFace(const CarriedFaceData& data) : data_(data) {}

    const CarriedFaceData& Data() const { return data_; }

    int Ascent() const override { return data_.ascent; }
    int Descent() const override { return data_.descent; }
    const Glyph* Find(char32_t character) const override;
    const std::uint8_t* Coverage(const Glyph& glyph) const override
    {
        return data_.coverage + glyph.coverage;
    }
    int Kerning(char32_t left, char32_t right) const override;

private:
    CarriedFaceData data_;
};

// Every carried face, in the order the build listed them: the labels' faces first.
std::span<const CarriedFace> CarriedFaces();
const CarriedFace& CarriedMessageFace();
// The coverage of the faces drawn only at display scales other than 1, where a
// build leaves it out of the program (the page's, whose every byte is sent over
// the network): zeroed until the program is given those bytes, which it must be
// before it draws at such a scale. Empty where every face is carried whole.
std::span<std::uint8_t> CarriedFineCoverage();

} // namespace zimbalo
