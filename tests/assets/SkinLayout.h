// Where the window puts its controls over the background picture, and the
// colour a child should see on each key. These are the places the pictures
// have to be painted for.
#pragma once

#include <array>
#include <string_view>

namespace zimbalo::test {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Tone { Orange, Yellow, Green, Blue, Red, Grey, Light, Dark, Other };

struct KeySpot {
    std::string_view symbol;
    Rect spot;
    Tone face;
};

inline constexpr std::array<KeySpot, 19> kKeypad{{
    {"7", {88, 276, 47, 47}, Tone::Orange},  {"8", {139, 276, 47, 47}, Tone::Orange},
    {"9", {190, 276, 47, 47}, Tone::Orange}, {"4", {88, 327, 47, 47}, Tone::Orange},
    {"5", {139, 327, 47, 47}, Tone::Orange}, {"6", {190, 327, 47, 47}, Tone::Orange},
    {"1", {88, 378, 47, 47}, Tone::Orange},  {"2", {139, 378, 47, 47}, Tone::Orange},
    {"3", {190, 378, 47, 47}, Tone::Orange}, {"0", {139, 430, 47, 47}, Tone::Orange},
    {"+-", {88, 430, 47, 47}, Tone::Grey},   {".", {190, 430, 47, 47}, Tone::Grey},
    {"/", {258, 276, 47, 47}, Tone::Green},  {"*", {258, 327, 47, 47}, Tone::Green},
    {"-", {258, 378, 47, 47}, Tone::Green},  {"+", {258, 430, 47, 47}, Tone::Green},
    {"<-", {309, 276, 47, 47}, Tone::Blue},  {"C", {309, 327, 47, 47}, Tone::Blue},
    {"=", {309, 378, 47, 99}, Tone::Blue},
}};

inline constexpr Rect kDisplay{88, 192, 241, 57};
// The title and its shadow one pixel to the lower right.
inline constexpr Rect kTitle{112, 136, 192, 25};
inline constexpr Rect kLogoStrip{374, 280, 18, 188};
inline constexpr Rect kMinimise{269, 63, 44, 51};
inline constexpr Rect kClose{342, 100, 49, 51};

// The title's letters are drawn by the program in this light blue.
inline constexpr int kTitleRed = 122, kTitleGreen = 208, kTitleBlue = 254;

} // namespace zimbalo::test
