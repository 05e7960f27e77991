// A reader for the skin's bitmap files, written for the tests.
//
// It accepts exactly the layout the program's pictures use: "BM" file header
// with the pixel data at offset 54, a 40-byte BITMAPINFOHEADER, 32 bits per
// pixel, BI_RGB, rows bottom-up, the fourth byte of every pixel 255. Every
// field is checked as it is read; the first one that is wrong is named in
// `error` and no picture is returned. It does not read other bitmap kinds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zimbalo::test {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kKeyColour{221, 48, 134};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // top row first

    const Rgb& at(int x, int y) const;
    bool isKey(int x, int y) const { return at(x, y) == kKeyColour; }
};

struct ReadResult {
    Picture picture;
    std::string error; // empty when the file was read
};

ReadResult readSkinBitmap(std::span<const std::uint8_t> file);

} // namespace zimbalo::test
