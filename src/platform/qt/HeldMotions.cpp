#include "platform/qt/HeldMotions.h"

#include "platform/xcb/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zimbalo {

namespace {

// What of an XInput 2 device event (protocol 2.0, the layout xcb hands over,
// with the full sequence number after the first 32 bytes) is read here.
constexpr std::size_t kType = 8;           // CARD16: 4 press, 5 release, 6 motion
constexpr std::size_t kDevice = 10;        // CARD16: the master's own events name another source
constexpr std::size_t kTime = 12;          // CARD32
constexpr std::size_t kLength = 4;         // CARD32: 4-byte units after the first 32 bytes
constexpr std::size_t kRootX = 36;         // FP1616
constexpr std::size_t kRootY = 40;         // FP1616
constexpr std::size_t kButtonsLength = 52; // CARD16: 4-byte units of the button mask
constexpr std::size_t kSource = 56;        // CARD16
constexpr std::size_t kFlags = 60;         // CARD32
constexpr std::size_t kButtons = 84;       // the mask of the buttons held before the event
constexpr std::uint32_t kFixedLength = 12; // units of the fixed part after the first 32 bytes
constexpr std::uint16_t kPress = 4;
constexpr std::uint16_t kMotion = 6;
constexpr std::uint32_t kPointerEmulated = 1U << 16; // made from a touch: Qt ignores it
constexpr unsigned kHeldButtons = 0x0E;              // buttons 1 to 3 in the mask's first byte
constexpr std::uint16_t kCoreHeld = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
constexpr std::size_t kKept = 1024; // far more motions than one batch of Qt's holds

template <typename T>
T At(const xcb_generic_event_t& event, std::size_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&event) + offset, sizeof value);
    return value;
}

// Whole pixels as Qt takes them from the server's 16.16 fixed point.
int Pixels(std::int32_t fixed)
{
    return static_cast<int>(fixed / 65536.0);
}

// Whether server time `a` comes before `b` (modulo 2^32).
bool Before(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::int32_t>(a - b) < 0;
}

} // namespace

std::unique_ptr<HeldMotions> HeldMotions::ForXcb()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return nullptr;
    }
    std::unique_ptr<HeldMotions> motions(new HeldMotions(connection, std::nullopt));
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::instance()->installNativeEventFilter(motions.get());
    return motions;
}

HeldMotions::HeldMotions(std::uint8_t inputOpcode) : HeldMotions(nullptr, inputOpcode) {}

HeldMotions::HeldMotions(xcb_connection_t* connection, std::optional<std::uint8_t> inputOpcode)
    : connection_(connection), inputOpcode_(inputOpcode)
{
}

HeldMotions::~HeldMotions()
{
    if (connection_ == nullptr) {
        return; // never installed
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool HeldMotions::Reported(std::uint32_t time, Point root) const
{
    if (!pressRead_) {
        return true;
    }
    for (auto motion = motions_.rbegin(); motion != motions_.rend(); ++motion) {
        if (Before(motion->time, time)) {
            break; // the rest are older still
        }
        if (motion->time == time && std::abs(motion->root.x - root.x) <= 1 &&
            std::abs(motion->root.y - root.y) <= 1) {
            return true;
        }
    }
    return false;
}

bool HeldMotions::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType == "xcb_generic_event_t" && message != nullptr) {
        Read(*static_cast<const xcb_generic_event_t*>(message));
    }
    return false; // Qt has every event as well
}

void HeldMotions::Read(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
        pressRead_ = true;
        break;
    case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        if ((motion.state & kCoreHeld) != 0) {
            Add(motion.time, {motion.root_x, motion.root_y});
        }
        break;
    }
    case XCB_GE_GENERIC:
        ReadInput(event);
        break;
    default:
        break;
    }
}

void HeldMotions::ReadInput(const xcb_generic_event_t& event)
{
    const std::uint8_t opcode = InputOpcode();
    const auto type = At<std::uint16_t>(event, kType);
    if (opcode == 0 || At<std::uint8_t>(event, 1) != opcode ||
        (type != kPress && type != kMotion)) {
        return;
    }
    const auto length = At<std::uint32_t>(event, kLength);
    if (length < kFixedLength ||
        At<std::uint16_t>(event, kDevice) == At<std::uint16_t>(event, kSource) ||
        (At<std::uint32_t>(event, kFlags) & kPointerEmulated) != 0) {
        return; // a slave device's copy (Qt takes the master's), or a touch's
    }
    if (type == kPress) {
        pressRead_ = true;
        return;
    }
    const auto buttonsLength = At<std::uint16_t>(event, kButtonsLength);
    if (buttonsLength == 0 || length < kFixedLength + buttonsLength ||
        (At<std::uint8_t>(event, kButtons) & kHeldButtons) == 0) {
        return;
    }
    Add(At<std::uint32_t>(event, kTime),
        {Pixels(At<std::int32_t>(event, kRootX)), Pixels(At<std::int32_t>(event, kRootY))});
}

std::uint8_t HeldMotions::InputOpcode()
{
    if (!inputOpcode_) {
        constexpr std::string_view kName = "XInputExtension";
        const XcbPtr<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
            connection_,
            xcb_query_extension(connection_, static_cast<std::uint16_t>(kName.size()),
                                kName.data()),
            nullptr));
        inputOpcode_ = reply && reply->present != 0 ? reply->major_opcode : std::uint8_t{0};
    }
    return *inputOpcode_;
}

void HeldMotions::Add(std::uint32_t time, Point root)
{
    motions_.push_back({time, root});
    if (motions_.size() > kKept) {
        motions_.pop_front();
    }
}

} // namespace zimbalo
