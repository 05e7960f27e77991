#include "platform/x11/DeviceScale.h"

#include <charconv>

namespace zimbalo {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The number at the start of `text` (a whole number, or one with decimals), or -1.
double LeadingNumber(std::string_view text)
{
    double value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : -1;
}

// Xft.dpi from the resource text, or -1 when it is not there.
double XftDpi(std::string_view resources)
{
    double dpi = -1;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == "Xft.dpi") {
            dpi = LeadingNumber(Trimmed(line.substr(colon + 1))); // the last one counts
        }
    }
    return dpi;
}

} // namespace

DisplayScale DeviceScale(const char* scaleFactor, std::string_view resources)
{
    const double factor = scaleFactor != nullptr ? LeadingNumber(Trimmed(scaleFactor)) : 1;
    return DisplayScale::FromDpi(XftDpi(resources), factor);
}

} // namespace zimbalo
