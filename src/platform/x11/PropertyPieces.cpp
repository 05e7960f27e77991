#include "platform/x11/PropertyPieces.h"

#include <algorithm>

namespace zimbalo {

void PropertyPieces::Add(std::string_view value, std::uint32_t bytesAfter)
{
    text_.append(value.substr(0, limit_ - std::min(limit_, text_.size())));
    bytesAfter_ = bytesAfter;
    // Offsets count 32-bit units: a piece followed by more is whole units long,
    // and an empty one would be asked for again and again.
    broken_ = broken_ || (bytesAfter > 0 && (text_.size() % 4 != 0 || value.empty()));
}

std::optional<std::uint32_t> PropertyPieces::NextOffset() const
{
    if (bytesAfter_ == 0 || broken_ || text_.size() >= limit_) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(text_.size() / 4);
}

} // namespace zimbalo
