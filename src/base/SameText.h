#pragma once
// The toolkit's comparison of names (properties, components, classes, handlers,
// enumeration values): equal when equal after folding ASCII letters to one case.
// Other bytes compare as they are, so "Ż" and "ż" differ.

#include <string_view>

namespace zimbalo {

constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace zimbalo
