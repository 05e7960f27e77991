#pragma once
// Which of the screen's visuals the program's windows use, without a display.
//
// In order: a TrueColor visual of depth 24 in the layout of our pictures (the
// root's if it is one; the pixels then go to the server as they are); else
// the root visual if it is TrueColor; else the deepest TrueColor visual up to
// depth 30 (not 32: its fourth channel is alpha, and a compositor would show
// our pixels see-through); else a PseudoColor visual of depth 8, the root's
// first, which gets a colour cube. A visual whose pixels take a size we cannot
// write (fewer than 8 bits) is passed over. None at all: the window cannot be
// shown.

#include <cstdint>
#include <optional>
#include <span>

namespace zimbalo {

enum class VisualClass : std::uint8_t {
    StaticGray = 0,
    GrayScale = 1,
    StaticColor = 2,
    PseudoColor = 3,
    TrueColor = 4,
    DirectColor = 5
};

struct VisualOffer {
    std::uint32_t id = 0;
    std::uint8_t depth = 0;
    VisualClass visualClass = VisualClass::TrueColor;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// A depth's pixels as the server lays them out in images.
struct DepthFormat {
    std::uint8_t depth = 0;
    std::uint8_t bitsPerPixel = 0;
};

struct ChosenVisual {
    VisualOffer visual;
    int bitsPerPixel = 0;
    bool cube = false; // PseudoColor: the colour cube is ours to allocate
};

std::optional<ChosenVisual> ChooseVisual(std::span<const VisualOffer> visuals,
                                         std::span<const DepthFormat> formats,
                                         std::uint32_t rootVisual);

} // namespace zimbalo
