#pragma once
// A digest of the model's answers (result bits and condition flags) over a fixed
// stream of hard-case operands, a few hundred thousand operations of every kind.
// The same digest on every platform and compiler shows that the model's results
// do not depend on them; on x86-64 the differential test ties it to the x87 unit.

#include <cstdint>

namespace zimbalo::testing {

std::uint64_t ModelDigest();

// The digest every platform must give. Recorded when the model agreed with the x87
// unit on every operation of the differential test; the same on aarch64.
inline constexpr std::uint64_t kExpectedModelDigest = UINT64_C(0xFD70D5CD427E3141);

} // namespace zimbalo::testing
