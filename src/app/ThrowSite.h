#pragma once
// Where the failure in flight was raised: the return address of the last throw
// made by code linked into the program (every library of ours). Linking with
// `-Wl,--wrap=__cxa_throw` (the shell library asks for it) sends each throw
// through a wrapper that records the address and goes on to the real throw; a
// rethrow keeps the first address. Throws inside the C++ run-time library itself
// are not seen: the address then stays that of an older throw, or null.

namespace zimbalo {

const void* LastThrowAddress();

} // namespace zimbalo
