// Where the skin pictures under test come from.
//
// The picture checks take the five files' bytes and do not care where they
// were kept: today from the committed files in assets/, later also from the
// program's embedded store (add a source that reads them from there and
// instantiate the checks with it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace zimbalo::test {

using Bytes = std::vector<std::uint8_t>;

struct SkinBytes {
    Bytes menu; // okno2.bmp
    Bytes min0; // min_0.bmp
    Bytes min1; // min_1.bmp
    Bytes zam0; // zam_0.bmp
    Bytes zam1; // zam_1.bmp
};

struct SkinSource {
    const char* name;
    SkinBytes (*load)();
};

// Names the source in test output instead of dumping its bytes.
void PrintTo(const SkinSource& source, std::ostream* out);

// Reads a whole file; throws std::runtime_error naming the file if it cannot.
Bytes readFile(const std::filesystem::path& path);

// The five bitmaps committed in the source tree's assets folder.
SkinBytes committedSkinFiles();

std::filesystem::path assetsDir();

} // namespace zimbalo::test
