#pragma once

// Whether this test program is built with AddressSanitizer, whose quarantine of
// freed blocks and copies on growth make memory figures say nothing about the
// code under test.
namespace zimbalo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
#else
inline constexpr bool underAddressSanitizer = false;
#endif

} // namespace zimbalo::test
