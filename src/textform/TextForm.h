#pragma once
// The readable text form of a window definition, and conversion both ways. It
// knows no classes: any well-formed binary definition converts, and text → binary
// → text → binary gives the same bytes twice.
//
//   object Grafika: TDane
//     OriginalSize = 1003134
//     Ratio = '16,73%'
//     StoredItems = <
//       item
//         Compression = clMax
//         Name = 'menu'
//         StoredItem = {
//           4B070000789C...}
//       end>
//     Left = 96
//     Top = 16
//   end
//
// The syntax is in docs/toolkit.md. Text errors are EParserError with the line
// ("Line 3: ..."); binary errors are those of the reader (ValueIO.h). Both
// directions read from the input stream's position and append at the output
// stream's position; the whole rest of the input must be one definition.

#include "toolkit/Stream.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

void ObjectBinaryToText(TStream& input, TStream& output);
void ObjectTextToBinary(TStream& input, TStream& output);

std::string BinaryToText(std::span<const std::uint8_t> binary);
// A string as the text form writes it: 'text' with '' for a quote and #nnn for
// every byte outside printable ASCII ('a'#13#10'b'; the empty string is ''). Also
// the way to show an untrusted name in a one-line message.
std::string QuotedString(std::string_view value);
std::vector<std::uint8_t> TextToBinary(std::string_view text);

} // namespace zimbalo
