/*
 * Reads whole files from the assets folder, whose path the build supplies as a macro, and gathers
 * the five skin pictures as undecoded bytes.
 */
#include "SkinSource.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

namespace zimbalo::test {

void PrintTo(const SkinSource& source, std::ostream* out)
{
    *out << source.name;
}

std::filesystem::path assetsDir()
{
    return ZIMBALO_ASSETS_DIR;
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SkinBytes committedSkinFiles()
{
    const auto dir = assetsDir();
    // Filled by position, so the order must follow the members of SkinBytes.
    return {readFile(dir / "okno2.bmp"), readFile(dir / "min_0.bmp"), readFile(dir / "min_1.bmp"),
            readFile(dir / "zam_0.bmp"), readFile(dir / "zam_1.bmp")};
}

} // namespace zimbalo::test
