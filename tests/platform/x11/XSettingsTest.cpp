// The desktop's settings as an XSETTINGS manager publishes them, read from
// properties written here in either byte order, whole and damaged.

#include "platform/x11/XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zimbalo {
namespace {

// Writes a settings property as a manager does.
class Property {
public:
    // Lays down a 12-byte header: the order mark with three pad bytes, the serial at offset 4 and
    // the count at offset 8. The damage test changes bytes at fixed offsets behind it.
    explicit Property(bool bigEndian) : bigEndian_(bigEndian)
    {
        // The order mark is a single byte, so it can be read before the order is known: 1 for
        // big-endian, 0 for little-endian.
        bytes_ = {static_cast<std::uint8_t>(bigEndian ? 1 : 0), 0, 0, 0};
        Number(7, 4); // serial
        Number(0, 4); // count, set by Bytes()
    }
    Property& Integer(const std::string& name, std::int32_t value)
    {
        Head(0, name);
        Number(static_cast<std::uint32_t>(value), 4);
        return *this;
    }
    Property& Text(const std::string& name, const std::string& value)
    {
        Head(1, name);
        Number(static_cast<std::uint32_t>(value.size()), 4);
        Padded(value);
        return *this;
    }
    Property& Colour(const std::string& name)
    {
        Head(2, name);
        // A colour's value takes eight bytes against an integer's four, so a reader has to step
        // over it by type to reach what follows.
        Number(0xFFFF, 2), Number(0, 2), Number(0, 2), Number(0xFFFF, 2);
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const
    {
        // The count goes into a copy, so bytes_ keeps its zeros there and more settings can still
        // be added after a call.
        std::vector<std::uint8_t> bytes = bytes_;
        for (int i = 0; i < 4; ++i) {
            const int shift = 8 * (bigEndian_ ? 3 - i : i);
            bytes[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count_ >> shift);
        }
        return bytes;
    }

private:
    void Number(std::uint32_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            // With value 3 and width 2 the shifts run 0, 8 in little-endian, giving 03 00, and 8,
            // 0 in big-endian, giving 00 03.
            const int shift = 8 * (bigEndian_ ? width - 1 - i : i);
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void Padded(const std::string& text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        // Zeros up to the next multiple of four: a 13-byte name gets (4 - 1) % 4 = 3. The outer %
        // 4 turns the 4 of a length already divisible by four into no padding.
        bytes_.resize(bytes_.size() + (4 - text.size() % 4) % 4, 0);
    }
    void Head(std::uint8_t type, const std::string& name)
    {
        ++count_;
        bytes_.push_back(type);
        bytes_.push_back(0);
        Number(static_cast<std::uint32_t>(name.size()), 2);
        Padded(name);
        Number(3, 4); // last change
    }

    bool bigEndian_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t count_ = 0;
};

// Strings and a colour stand ahead of integers, so that a wrong step over either misplaces all
// that follows. The last value is negative to show that the sign survives.
Property Desktop(bool bigEndian)
{
    Property property(bigEndian);
    property.Text("Net/ThemeName", "Adwaita")
        .Integer("Net/DoubleClickTime", 400)
        .Colour("Gtk/Colour")
        .Integer("Net/DoubleClickDistance", 6)
        .Text("Gtk/FontName", "Sans 10")
        .Integer("Net/DndDragThreshold", 8)
        .Integer("Xft/DPI", -1);
    return property;
}

TEST(XSettings, IntegersAreFoundBehindStringsAndColoursInEitherByteOrder)
{
    for (const bool bigEndian : {false, true}) {
        const std::vector<std::uint8_t> bytes = Desktop(bigEndian).Bytes();
        EXPECT_EQ(XSettingsInteger(bytes, "Net/DoubleClickTime"), 400) << bigEndian;
        EXPECT_EQ(XSettingsInteger(bytes, "Net/DoubleClickDistance"), 6) << bigEndian;
        EXPECT_EQ(XSettingsInteger(bytes, "Net/DndDragThreshold"), 8) << bigEndian;
        EXPECT_EQ(XSettingsInteger(bytes, "Xft/DPI"), -1) << bigEndian;
        // Present but of another type: that counts as no integer.
        EXPECT_EQ(XSettingsInteger(bytes, "Net/ThemeName"), std::nullopt) << "a string";
        EXPECT_EQ(XSettingsInteger(bytes, "Net/CursorBlink"), std::nullopt) << "not there";
    }
}

TEST(XSettings, ADamagedPropertyGivesNothingWrong)
{
    const std::vector<std::uint8_t> whole = Desktop(false).Bytes();
    // Cut short anywhere: each setting is found whole or not at all.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + length);
        const auto time = XSettingsInteger(cut, "Net/DoubleClickTime");
        EXPECT_TRUE(!time || *time == 400) << length;
        const auto drag = XSettingsInteger(cut, "Net/DndDragThreshold");
        EXPECT_TRUE(!drag || *drag == 8) << length;
    }
    // A name longer than what is left, and a type nobody knows.
    std::vector<std::uint8_t> longName = Property(false).Integer("A", 5).Bytes();
    // Offset 14 is the low byte of the name length: 12 header bytes, then type and pad. The length
    // becomes 255 while only 12 bytes follow it.
    longName[14] = 0xFF;
    EXPECT_EQ(XSettingsInteger(longName, "A"), std::nullopt);
    std::vector<std::uint8_t> unknownType = Property(false).Integer("A", 5).Integer("B", 6).Bytes();
    // Offset 12 is the type of "A". With an unknown type the size of its value is unknown too, so
    // the start of "B" cannot be told.
    unknownType[12] = 9;
    EXPECT_EQ(XSettingsInteger(unknownType, "B"), std::nullopt);
}

TEST(XSettings, PointerSettingsTakeWhatIsSetAndKeepTheDefaultsElse)
{
    const PointerSettings defaults{500, 4, 4};
    const PointerSettings desktop = PointerSettingsFrom(Desktop(false).Bytes(), defaults);
    EXPECT_EQ(desktop.doubleClickTime, 400u);
    EXPECT_EQ(desktop.doubleClickDistance, 6);
    EXPECT_EQ(desktop.dragDistance, 8);

    const PointerSettings none = PointerSettingsFrom({}, defaults);
    EXPECT_EQ(none.doubleClickTime, 500u);
    EXPECT_EQ(none.doubleClickDistance, 4);
    EXPECT_EQ(none.dragDistance, 4);

    // Negative values leave the defaults in place. Merely converted to 32-bit unsigned, the time
    // of -5 would have become 4294967291.
    const PointerSettings negative = PointerSettingsFrom(Property(false)
                                                             .Integer("Net/DoubleClickTime", -5)
                                                             .Integer("Net/DndDragThreshold", -1)
                                                             .Bytes(),
                                                         defaults);
    EXPECT_EQ(negative.doubleClickTime, 500u);
    EXPECT_EQ(negative.dragDistance, 4);
}

} // namespace
} // namespace zimbalo
