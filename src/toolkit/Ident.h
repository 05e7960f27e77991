#pragma once
// Identifiers as the component names, property names and window definitions spell
// them: a letter (A-Z, a-z) or "_", then letters, digits (0-9) or "_" — "Button1",
// "_Total". ASCII only: "Knapp\xC3\xA9" is not one. Case is kept here; comparing
// names without case is SameText's job.

#include <algorithm>
#include <string_view>

namespace zimbalo {

constexpr bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

constexpr bool IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// True when `name` is a whole identifier; the empty name is not one.
constexpr bool IsValidIdent(std::string_view name)
{
    return !name.empty() && IsIdentStart(name.front()) &&
           std::all_of(name.begin(), name.end(), IsIdentChar);
}

} // namespace zimbalo
