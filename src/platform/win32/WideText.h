#pragma once
// Our single-byte texts as the wide strings the Win32 back end hands to Windows,
// and back. Window titles, captions and label texts are Latin-1 (Text.h);
// failure messages and file names are UTF-8. Bytes that are not valid UTF-8 are
// taken as Latin-1, so no text is ever lost on the way to the screen.

#include <string>
#include <string_view>

namespace zimbalo {

std::wstring WideFromLatin1(std::string_view text);
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace zimbalo
