// HeldMotions reads the server's events as Qt's xcb platform hands them to a
// native event filter, and tells the motions with a button held that the
// server reported from those Qt makes up for a release reported elsewhere.
// The events are built here byte by byte, as XInput 2 and the core protocol
// lay them out.

#include "platform/qt/HeldMotions.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

constexpr std::uint8_t kInput = 131; // XInput's major opcode on this made-up server
constexpr std::uint16_t kPress = 4, kRelease = 5, kMotion = 6;
constexpr std::uint16_t kMaster = 2, kSlave = 4;
constexpr std::uint32_t kFromTouch = 1U << 16;

struct DeviceEvent {
    std::uint16_t type;
    std::uint32_t time;
    Point root;
    std::uint8_t held = 0;          // buttons held before the event: bit 1 the left one
    std::uint16_t device = kMaster; // the master's events name the slave as their source
    std::uint32_t flags = 0;
    std::uint8_t opcode = kInput;
    std::uint32_t length = 13; // the fixed part and one unit of button mask
};

template <typename T>
void Put(std::vector<unsigned char>& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// As xcb hands it over: the full sequence number after the first 32 bytes.
std::vector<unsigned char> Bytes(const DeviceEvent& event)
{
    std::vector<unsigned char> bytes(88, 0);
    bytes[0] = 35; // GenericEvent
    bytes[1] = event.opcode;
    Put(bytes, 4, event.length);
    Put(bytes, 8, event.type);
    Put(bytes, 10, event.device);
    Put(bytes, 12, event.time);
    Put(bytes, 36, static_cast<std::int32_t>(event.root.x * 65536));
    Put(bytes, 40, static_cast<std::int32_t>(event.root.y * 65536));
    Put(bytes, 52, std::uint16_t{1});
    Put(bytes, 56, kSlave);
    Put(bytes, 60, event.flags);
    bytes[84] = event.held;
    return bytes;
}

void Feed(HeldMotions& motions, std::vector<unsigned char> bytes)
{
    motions.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), bytes.data(), nullptr);
}

void Feed(HeldMotions& motions, const DeviceEvent& event)
{
    Feed(motions, Bytes(event));
}

TEST(HeldMotionsTest, EverythingCountsUntilAPressIsRead)
{
    HeldMotions motions(kInput);
    EXPECT_TRUE(motions.Reported(100, {60, 40}));
    Feed(motions, {kMotion, 90, {10, 10}});
    EXPECT_TRUE(motions.Reported(100, {60, 40}));
    Feed(motions, {kPress, 95, {10, 10}});
    EXPECT_FALSE(motions.Reported(100, {60, 40}));
}

// The fault: a tap whose release the server reports where the pointer went
// after it. Qt makes up a motion with the button held at the release's time and
// place; the server reported none.
TEST(HeldMotionsTest, ATapReleasedElsewhereHasNoMotionWithTheButtonHeld)
{
    HeldMotions motions(kInput);
    Feed(motions, {kPress, 100, {505, 353}});
    Feed(motions, {kRelease, 100, {550, 379}, 0x02});
    Feed(motions, {kMotion, 103, {550, 379}});
    EXPECT_FALSE(motions.Reported(100, {550, 379}));
    EXPECT_FALSE(motions.Reported(103, {550, 379}));
}

struct MotionCase {
    std::string name;
    DeviceEvent motion; // after a press at (100, 100) at time 100
    std::uint32_t time;
    Point root;
    bool reported;
};

TEST(HeldMotionsTest, AMotionCountsIfTheServerReportedItWithAButtonHeld)
{
    const std::vector<MotionCase> cases = {
        {"the left button held", {kMotion, 101, {140, 130}, 0x02}, 101, {140, 130}, true},
        {"the right button held", {kMotion, 101, {140, 130}, 0x08}, 101, {140, 130}, true},
        {"a pixel off, as Qt rounds", {kMotion, 101, {140, 130}, 0x02}, 101, {141, 129}, true},
        {"two pixels off", {kMotion, 101, {140, 130}, 0x02}, 101, {142, 130}, false},
        {"another time", {kMotion, 101, {140, 130}, 0x02}, 102, {140, 130}, false},
        {"no button held", {kMotion, 101, {140, 130}}, 101, {140, 130}, false},
        {"only the wheel's button", {kMotion, 101, {140, 130}, 0x10}, 101, {140, 130}, false},
        {"a slave device's copy", {kMotion, 101, {140, 130}, 0x02, kSlave}, 101, {140, 130}, false},
        {"made from a touch",
         {kMotion, 101, {140, 130}, 0x02, kMaster, kFromTouch},
         101,
         {140, 130},
         false},
        {"another extension's event",
         {kMotion, 101, {140, 130}, 0x02, kMaster, 0, 77},
         101,
         {140, 130},
         false},
        {"shorter than its fields",
         {kMotion, 101, {140, 130}, 0x02, kMaster, 0, kInput, 11},
         101,
         {140, 130},
         false},
        {"no room for the mask",
         {kMotion, 101, {140, 130}, 0x02, kMaster, 0, kInput, 12},
         101,
         {140, 130},
         false},
    };
    for (const MotionCase& c : cases) {
        HeldMotions motions(kInput);
        Feed(motions, {kPress, 100, {100, 100}});
        Feed(motions, c.motion);
        EXPECT_EQ(motions.Reported(c.time, c.root), c.reported) << c.name;
    }
}

TEST(HeldMotionsTest, CoreProtocolEventsCountWhereQtTakesThose)
{
    HeldMotions motions(0);
    xcb_button_press_event_t press{};
    press.response_type = XCB_BUTTON_PRESS;
    press.detail = 1;
    press.time = 100;
    xcb_motion_notify_event_t held{};
    held.response_type = XCB_MOTION_NOTIFY;
    held.time = 101;
    held.root_x = 140;
    held.root_y = 130;
    held.state = XCB_BUTTON_MASK_1;
    xcb_motion_notify_event_t free = held;
    free.time = 102;
    free.state = 0;
    const auto feed = [&motions](auto& event) {
        motions.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &event, nullptr);
    };
    feed(press);
    feed(held);
    feed(free);
    EXPECT_TRUE(motions.Reported(101, {140, 130}));
    EXPECT_FALSE(motions.Reported(102, {140, 130}));
    // With no XInput on the server, its generic events are some other extension's.
    Feed(motions, {kMotion, 103, {150, 130}, 0x02});
    EXPECT_FALSE(motions.Reported(103, {150, 130}));
}

TEST(HeldMotionsTest, TimesCompareAcrossTheWrapOfTheServersClock)
{
    HeldMotions motions(kInput);
    Feed(motions, {kPress, 0xFFFFFFF0, {100, 100}});
    Feed(motions, {kMotion, 0xFFFFFFFE, {120, 100}, 0x02});
    Feed(motions, {kMotion, 3, {140, 100}, 0x02});
    EXPECT_TRUE(motions.Reported(0xFFFFFFFE, {120, 100}));
    EXPECT_TRUE(motions.Reported(3, {140, 100}));
    EXPECT_FALSE(motions.Reported(1, {130, 100}));
}

} // namespace
} // namespace zimbalo::test
