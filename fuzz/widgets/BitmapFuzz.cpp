// Fuzz entry for the bitmap reader: any bytes either read to an opaque picture
// within the size limits or fail with exactly "Bitmap image is not valid";
// nothing else may escape, and no byte outside the input is read (the sanitizers
// watch the reader).

#include "widgets/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const zimbalo::Picture picture = zimbalo::ReadBitmap({data, size});
        Check(picture.Width() > 0 && picture.Width() <= 32767 && picture.Height() > 0 &&
              picture.Height() <= 32767);
        Check(picture.Pixel({picture.Width() - 1, picture.Height() - 1}) >> 24 == 0xFF);
        Check(picture.Pixel({0, 0}) >> 24 == 0xFF);
    } catch (const zimbalo::EInvalidGraphic& failure) {
        Check(failure.Message() == "Bitmap image is not valid");
    }
    return 0;
}
