#pragma once
// HeldMotions: the motions of the pointer with a button held that the X server
// reported to the program, to tell them from the ones Qt makes up. Before a
// press or release that the server reports somewhere else than the last
// motion, Qt's xcb platform makes up a motion of its own to there, with the
// buttons as they were before: for a release, a motion with the button still
// held. A server that froze the pointer at a press (a window manager's
// click-to-focus holds it until it has looked at the press) lets the press
// go with the release and the moves that waited behind it, and reports that
// release where the pointer went after it: a tap followed by a move came out
// as a drag to there, and the window jumped. A motion with a button held
// counts only if the server reported it.
//
// It reads every event of Qt's connection (a native event filter): the
// XInput 2 events of the master pointer and the core ones, whichever Qt takes
// its input from. Qt folds motions that wait together into the last one, which
// would leave the real motions of a quick drag unread here: on the xcb platform
// that folding is off for good. Positions are the server's pixels.
//
// Made only on the xcb platform (ForXcb); none elsewhere.

#include "widgets/Geometry.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace zimbalo {

class HeldMotions final : public QAbstractNativeEventFilter {
public:
    // Null outside the xcb platform; installed as the application's filter.
    static std::unique_ptr<HeldMotions> ForXcb();
    // Reads the events given to nativeEventFilter, XInput's being those of
    // major opcode `inputOpcode` (0: the server has no XInput); not installed.
    explicit HeldMotions(std::uint8_t inputOpcode);
    ~HeldMotions() override;
    HeldMotions(const HeldMotions&) = delete;
    HeldMotions& operator=(const HeldMotions&) = delete;

    // Whether the server reported a motion of the pointer at `time` to `root`
    // with a button held (within a pixel either way, as Qt's positions are
    // device-independent). True also until a press has been read here: then
    // nothing shows that the events come this way.
    bool Reported(std::uint32_t time, Point root) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Motion {
        std::uint32_t time;
        Point root;
    };

    HeldMotions(xcb_connection_t* connection, std::optional<std::uint8_t> inputOpcode);
    void Read(const xcb_generic_event_t& event);
    void ReadInput(const xcb_generic_event_t& event);
    std::uint8_t InputOpcode();
    void Add(std::uint32_t time, Point root);

    xcb_connection_t* connection_;            // asked for XInput's opcode, once
    std::optional<std::uint8_t> inputOpcode_; // 0: no XInput
    bool pressRead_ = false;
    std::deque<Motion> motions_; // the latest ones, oldest first
};

} // namespace zimbalo
