/*
 * Inflates a complete zlib stream with a single libdeflate call, using a decompressor made and
 * freed within that call; without ZIMBALO_HAVE_LIBDEFLATE the same function refuses every stream.
 */
#include "store/WholeInflate.h"

#ifdef ZIMBALO_HAVE_LIBDEFLATE
#include <libdeflate.h>

#include <memory>
#endif

namespace zimbalo {

#ifdef ZIMBALO_HAVE_LIBDEFLATE

namespace {

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const
    {
        libdeflate_free_decompressor(decompressor);
    }
};

} // namespace

bool InflateWhole(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out)
{
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        return false;
    }
    std::size_t taken = 0;
    std::size_t given = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.get(), stream.data(), stream.size(), out.data(), out.size(), &taken, &given);
    // Given both count pointers, libdeflate also reports success when input is left over or the
    // output falls short, so the two counts must be compared as well.
    return result == LIBDEFLATE_SUCCESS && taken == stream.size() && given == out.size();
}

#else

bool InflateWhole(std::span<const std::uint8_t> /*stream*/, std::span<std::uint8_t> /*out*/)
{
    return false;
}

#endif

} // namespace zimbalo
