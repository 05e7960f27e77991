/*
 * Converts between single-byte and UTF-16 text. The UTF-8 conversions call Windows twice, first
 * for the length and then to fill a string of that size, and WideFromUtf8 falls back to
 * WideFromLatin1 for input it cannot convert.
 */
#include "platform/win32/WideText.h"

#include "platform/win32/Win32Api.h"

#include <climits>

namespace zimbalo {

std::wstring WideFromLatin1(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Through unsigned char first: where char is signed, byte 0xE9 would otherwise widen to
        // 0xFFE9 instead of 0x00E9.
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }
    return wide;
}

std::wstring WideFromUtf8(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX) {
        return WideFromLatin1(text);
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // The flag makes invalid UTF-8 yield 0 here. Valid bytes C3 A9 yield 1.
    if (needed <= 0) {
        return WideFromLatin1(text);
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text)
{
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so this bound keeps the byte count within int.
    if (text.empty() || text.size() > INT_MAX / 4) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

} // namespace zimbalo
