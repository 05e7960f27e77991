// The model gives the same bits everywhere: its digest over a fixed operand stream
// is a constant (see ModelDigest.h), whatever the compiler, processor or 128-bit path.
#include "ModelDigest.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

TEST(ExtendedModel, SameAnswersOnEveryPlatform)
{
    const std::uint64_t digest = testing::ModelDigest();
    EXPECT_EQ(digest, testing::kExpectedModelDigest) << std::hex << std::uppercase << digest;
}

} // namespace
} // namespace zimbalo
