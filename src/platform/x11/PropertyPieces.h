#pragma once
// A property's value as one text, from the GetProperty replies it takes, without
// a display. One reply carries at most what was asked for (we ask for 256 KiB);
// the rest is "bytes after", read with the next request from where this one
// ended. The root window's RESOURCE_MANAGER of a large Xresources theme is
// longer than one reply, and its Xft.dpi may stand at the very end.
//
// Usage: ask from offset 0; Add each reply's value and bytes after; while
// NextOffset() has a value, ask from there. The value stops growing at
// `limit` bytes (a damaged or hostile property cannot take all memory).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zimbalo {

class PropertyPieces {
public:
    // The longest piece asked for at once, in 32-bit units (256 KiB).
    static constexpr std::uint32_t kPieceLength = 1u << 16;

    explicit PropertyPieces(std::size_t limit = std::size_t{64} << 20) : limit_(limit) {}

    void Add(std::string_view value, std::uint32_t bytesAfter);
    // Where the next request starts, in 32-bit units; none once all is read.
    std::optional<std::uint32_t> NextOffset() const;
    const std::string& Text() const { return text_; }

private:
    std::size_t limit_;
    std::string text_;
    std::uint32_t bytesAfter_ = 0;
    bool broken_ = false; // a piece that did not end on a 32-bit boundary
};

} // namespace zimbalo
