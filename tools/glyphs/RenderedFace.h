#pragma once
// One face as Qt draws it on the build machine: the font Qt resolves for the
// family (through fontconfig), its metrics, and every asked-for character drawn
// by QPainter into an image with grey anti-aliasing, its coverage cut to its ink.
// Needs a QGuiApplication (the offscreen platform will do).

#include "FaceList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphtool {

struct RenderedGlyph {
    char32_t character = 0;
    int left = 0; // from the pen to the first column of ink
    int top = 0;  // from the base line up to the first row of ink
    int width = 0;
    int height = 0;
    int advance = 0; // 64ths of a pixel
    std::vector<std::uint8_t> coverage;
};

struct RenderedKerning {
    char32_t left = 0;
    char32_t right = 0;
    int adjust = 0; // 64ths of a pixel
};

struct RenderedFace {
    FaceRequest request;
    std::string resolvedFamily; // what fontconfig gave for the family
    int ascent = 0;
    int descent = 0;
    double cellAt100 = 0;
    int defaultPixelSize = 0;
    std::vector<RenderedGlyph> glyphs;    // by character
    std::vector<RenderedKerning> kerning; // by (left, right), only those not 0
};

RenderedFace RenderFace(const FaceRequest& request);

} // namespace glyphtool
