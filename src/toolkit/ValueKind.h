#pragma once
// The value kinds of the binary component stream ("TPF0") and its limits.
//
// A definition is the four bytes "TPF0" and one object entry:
//   entry    = class name, object name (each a length byte and the bytes),
//              { property }, 0x00, { entry }, 0x00
//   property = name (length byte, bytes; dotted for nested objects: "Font.Name"), value
//   value    = kind byte, then by kind:
//     0x00 null        nothing
//     0x01 list        { value } 0x00
//     0x02 int8, 0x03 int16, 0x04 int32   little-endian, two's complement
//     0x05 extended    10 bytes (not read or written by this toolkit)
//     0x06 string      length byte, bytes
//     0x07 identifier  length byte, bytes
//     0x08 false, 0x09 true
//     0x0A binary      4-byte little-endian count, bytes
//     0x0B set         { identifier as length byte + bytes }, an empty one (0x00)
//     0x0C long string 4-byte little-endian length, bytes
//     0x0D nil
//     0x0E collection  { 0x01, { property }, 0x00 }, 0x00

#include <cstdint>
#include <string_view>

namespace zimbalo {

enum class TValueType : std::uint8_t {
    vaNull = 0x00,
    vaList = 0x01,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaIdent = 0x07,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaBinary = 0x0A,
    vaSet = 0x0B,
    vaLString = 0x0C,
    vaNil = 0x0D,
    vaCollection = 0x0E,
};

inline constexpr std::string_view FilerSignature = "TPF0";

// Deepest nesting of entries, collections, lists and nested values together that a
// reader accepts; a real window needs fewer than ten.
inline constexpr int MaxNestingDepth = 64;

} // namespace zimbalo
