// Sorts a pixel into the colour a person would name, coarsely enough that a
// repainted skin in the same colours still passes.
#pragma once

#include "SkinBitmap.h"
#include "SkinLayout.h"

namespace zimbalo::test {

Tone toneOf(Rgb c);
const char* toneName(Tone t);

// Relative luminance contrast after WCAG 2: 1 (none) to 21 (black on white).
double contrastRatio(Rgb a, Rgb b);

} // namespace zimbalo::test
