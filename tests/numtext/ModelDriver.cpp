// Answers the model check (model/number_text_model.py) one line per request:
//   "F <signExponent hex> <significand hex>" -> FormatNumber and FormatTwoDecimals
//   "P <text as hex bytes, or - for none>"   -> the parsed bits, or "fails"
// A failed parse whose message is not exactly the expected one answers "bad message".

#include "extended/MathErrors.h"
#include "numtext/NumberText.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string BitsText(zimbalo::Extended value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X %016llX", value.signExponent,
                  static_cast<unsigned long long>(value.significand));
    return text;
}

} // namespace

int main()
{
    std::string request;
    while (std::cin >> request) {
        if (request == "F") {
            std::string signExponent;
            std::string significand;
            std::cin >> signExponent >> significand;
            const auto value = zimbalo::Extended::FromBits(
                static_cast<std::uint16_t>(std::stoul(signExponent, nullptr, 16)),
                std::stoull(significand, nullptr, 16));
            std::cout << zimbalo::FormatNumber(value) << ' ' << zimbalo::FormatTwoDecimals(value)
                      << '\n';
        } else {
            std::string hex;
            std::cin >> hex;
            const std::string text = hex == "-" ? std::string() : FromHex(hex);
            try {
                std::cout << BitsText(zimbalo::ParseNumber(text)) << '\n';
            } catch (const zimbalo::EConvertError& failure) {
                const bool exact =
                    failure.Message() == "'" + text + "' is not a valid floating point value";
                std::cout << (exact ? "fails" : "bad message") << '\n';
            }
        }
    }
    return 0;
}
