#pragma once
// Definition bytes written by hand in the toolkit tests. Both give text, so that the
// pieces of a definition join with +:
//   "TPF0" + S("TTestForm") + S("F") + B({0})   the start of a form's entry
// S is a name as a definition holds it, a length byte and then the characters
// (S("F") is "\x01F"); B is the given bytes as they are.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zimbalo::test {

// A length byte and the text: the form of every name in a definition.
inline std::string S(std::string_view text)
{
    return std::string(1, static_cast<char>(text.size())) + std::string(text);
}

inline std::string B(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes) {
        text += static_cast<char>(byte);
    }
    return text;
}

} // namespace zimbalo::test
