#pragma once
// Byte helpers shared by the test folders: the bytes of a text, and bytes as hex
// text that a failing comparison shows readably ("54 50 46 30").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo::test {

// The characters of `text`, one byte each.
std::vector<std::uint8_t> BytesOf(std::string_view text);

// Two upper-case hex digits per byte, separated by single spaces; "" for no bytes.
std::string Hex(std::span<const std::uint8_t> bytes);

} // namespace zimbalo::test
