/*
 * Names a pixel's colour in steps and measures contrast. Brightness and saturation settle the
 * dark, grey and light pixels first, and what is left is sorted by hue angle; toneName gives the
 * word for the result. contrastRatio stands apart and compares linear light, not raw channel
 * values.
 */
#include "Tone.h"

#include <algorithm>
#include <cmath>

namespace zimbalo::test {

Tone toneOf(Rgb c)
{
    const int hi = std::max({c.r, c.g, c.b});
    const int lo = std::min({c.r, c.g, c.b});
    if (hi < 80)
        return Tone::Dark;
    // hi is at least 80 here, so the division is never by zero.
    const double saturation = static_cast<double>(hi - lo) / hi;
    if (saturation < 0.3)
        return hi > 200 ? Tone::Light : Tone::Grey;
    double hue = 0;
    // A saturation of at least 0.3 means span is above zero.
    const double span = hi - lo;
    if (hi == c.r) {
        // Adding 6 before fmod keeps the angle from going negative: (255, 0, 51) gives 60 * 5.8 =
        // 348, which is Red.
        hue = 60.0 * std::fmod((c.g - c.b) / span + 6.0, 6.0);
    } else if (hi == c.g) {
        hue = 60.0 * ((c.b - c.r) / span + 2.0);
    } else {
        hue = 60.0 * ((c.r - c.g) / span + 4.0);
    }
    if (hue < 15 || hue >= 330)
        return Tone::Red;
    if (hue < 45)
        return Tone::Orange;
    if (hue < 70)
        return Tone::Yellow;
    if (hue >= 85 && hue < 165)
        return Tone::Green;
    if (hue >= 185 && hue < 255)
        return Tone::Blue;
    // Hues from 70 to 85, 165 to 185 and 255 to 330 degrees end here.
    return Tone::Other;
}

const char* toneName(Tone t)
{
    switch (t) {
    case Tone::Orange:
        return "orange";
    case Tone::Yellow:
        return "yellow";
    case Tone::Green:
        return "green";
    case Tone::Blue:
        return "blue";
    case Tone::Red:
        return "red";
    case Tone::Grey:
        return "grey";
    case Tone::Light:
        return "light";
    case Tone::Dark:
        return "dark";
    case Tone::Other:
        return "other";
    }
    return "?";
}

namespace {

double linear(std::uint8_t channel)
{
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c)
{
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

} // namespace

double contrastRatio(Rgb a, Rgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace zimbalo::test
