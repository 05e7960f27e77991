#pragma once
// Latin-1 text, as the toolkit's strings are, in UTF-8 for the window system
// (titles, the error box's caption).

#include <string>
#include <string_view>

namespace zimbalo {

std::string Utf8FromLatin1(std::string_view text);

} // namespace zimbalo
