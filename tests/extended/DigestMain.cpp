// The model digest as a program of its own, for a processor where the tests are
// not built (the aarch64 check runs it under qemu). Exits 0 when it matches.
#include "ModelDigest.h"

#include <cinttypes>
#include <cstdio>

int main()
{
    const std::uint64_t digest = zimbalo::testing::ModelDigest();
    std::printf("model digest %016" PRIX64 " (expected %016" PRIX64 ")\n", digest,
                zimbalo::testing::kExpectedModelDigest);
    return digest == zimbalo::testing::kExpectedModelDigest ? 0 : 1;
}
