#pragma once
// Integers in little-endian byte order, the order of every persisted form this
// program reads and writes: window definitions, store payloads, bitmap files.
//
// Load* read from `bytes`, which must hold at least as many bytes as the width;
// checking that (and reporting a short input) is the caller's job, done before
// the call. LE*Bytes give the bytes of a value in the order they are written.
// Nothing here depends on the byte order of the machine.

#include <array>
#include <cstdint>

namespace zimbalo {

constexpr std::uint16_t LoadLE16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

constexpr std::uint32_t LoadLE32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

constexpr std::array<std::uint8_t, 2> LE16Bytes(std::uint16_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

constexpr std::array<std::uint8_t, 4> LE32Bytes(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

} // namespace zimbalo
