/*
 * Runs the two stream converters on memory: each function gives its argument to one memory stream,
 * converts into a second and returns that one's bytes, letting conversion errors through.
 */
#include "textform/TextForm.h"

namespace zimbalo {

std::string BinaryToText(std::span<const std::uint8_t> binary)
{
    TMemoryStream input(binary);
    TMemoryStream output;
    ObjectBinaryToText(input, output);
    return std::string(output.Bytes().begin(), output.Bytes().end());
}

std::vector<std::uint8_t> TextToBinary(std::string_view text)
{
    TMemoryStream input(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return std::vector<std::uint8_t>(output.Bytes().begin(), output.Bytes().end());
}

} // namespace zimbalo
