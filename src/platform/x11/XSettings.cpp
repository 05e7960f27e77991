#include "platform/x11/XSettings.h"

namespace zimbalo {

namespace {

// Reads the property from the front, in its own byte order; every read fails
// once one has run past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes)
    {
        bigEndian_ = !bytes_.empty() && bytes_[0] == 1;
    }

    bool Skip(std::size_t count)
    {
        if (count > bytes_.size() - at_) {
            at_ = bytes_.size();
            ok_ = false;
        } else {
            at_ += count;
        }
        return ok_;
    }
    std::uint32_t Number(std::size_t width)
    {
        std::uint32_t value = 0;
        if (!ok_ || width > bytes_.size() - at_) {
            ok_ = false;
            return 0;
        }
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint32_t byte = bytes_[at_ + (bigEndian_ ? i : width - 1 - i)];
            value = value << 8 | byte;
        }
        at_ += width;
        return value;
    }
    std::string_view Text(std::size_t length)
    {
        if (!ok_ || length > bytes_.size() - at_) {
            ok_ = false;
            return {};
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }
    bool Ok() const { return ok_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool bigEndian_ = false;
    bool ok_ = true;
};

constexpr std::size_t Padded(std::size_t length)
{
    return (length + 3) / 4 * 4;
}

} // namespace

std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> settings,
                                             std::string_view name)
{
    Reader reader(settings);
    reader.Skip(4);   // byte order and three unused
    reader.Number(4); // serial
    const std::uint32_t count = reader.Number(4);
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        const std::uint32_t type = reader.Number(1);
        reader.Skip(1);
        const std::uint32_t nameLength = reader.Number(2);
        const std::string_view settingName = reader.Text(nameLength);
        reader.Skip(Padded(nameLength) - nameLength);
        reader.Number(4); // the serial of its last change
        switch (type) {
        case 0: {
            const auto value = static_cast<std::int32_t>(reader.Number(4));
            if (reader.Ok() && settingName == name) {
                return value;
            }
            break;
        }
        case 1: {
            const std::uint32_t length = reader.Number(4);
            reader.Skip(Padded(length));
            break;
        }
        case 2:
            reader.Skip(8);
            break;
        default:
            return std::nullopt; // a type unknown: its size is too
        }
    }
    return std::nullopt;
}

PointerSettings PointerSettingsFrom(std::span<const std::uint8_t> settings,
                                    PointerSettings defaults)
{
    PointerSettings pointer = defaults;
    if (const auto time = XSettingsInteger(settings, "Net/DoubleClickTime"); time && *time >= 0) {
        pointer.doubleClickTime = static_cast<PointerTime>(*time);
    }
    if (const auto distance = XSettingsInteger(settings, "Net/DoubleClickDistance");
        distance && *distance >= 0) {
        pointer.doubleClickDistance = *distance;
    }
    if (const auto drag = XSettingsInteger(settings, "Net/DndDragThreshold"); drag && *drag >= 0) {
        pointer.dragDistance = *drag;
    }
    return pointer;
}

} // namespace zimbalo
