#pragma once
// Method callbacks ("events") and the tables of named handlers that a window
// definition binds them through.
//
// An event is a TEvent<Args...>: an optional handler plus the handler's name, so
// that a bound event can be written back by name. Calling an unset event does
// nothing. The shapes the program uses:
//   TNotifyEvent   (Sender)
//   TStreamEvent   (Sender, Stream)                 the store's item events
//   TMouseEvent    (Sender, Button, Shift, X, Y)     presses on a control
//   TKeyPressEvent (Sender, Key)                     a typed character, which the handler may
//   change
//
// A TMethodTable maps handler names (compared ignoring ASCII case) to handlers of
// any of these shapes (AnyHandler). The component that a definition is read into
// offers its table through TComponent::FindMethod; binding a handler of the wrong
// shape is "Invalid property value".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zimbalo {

class TObject;
class TStream;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift and mouse-button state at the time of an event, as a set of flags.
enum TShiftFlag : std::uint8_t {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = std::uint8_t;

template <class... Args>
class TEvent {
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(std::string handlerName, Handler handler)
        : name_(std::move(handlerName)), handler_(std::move(handler))
    {
    }

    // True when a handler is bound.
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // True when the event names a handler, bound or not (what the writer stores).
    bool HasName() const { return !name_.empty(); }
    const std::string& HandlerName() const { return name_; }

    void operator()(Args... args) const
    {
        if (handler_) {
            handler_(args...);
        }
    }

private:
    std::string name_;
    Handler handler_;
};

using TNotifyEvent = TEvent<TObject*>;
using TStreamEvent = TEvent<TObject*, TStream*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TKeyPressEvent = TEvent<TObject*, char&>;

using AnyHandler = std::variant<TNotifyEvent::Handler, TStreamEvent::Handler, TMouseEvent::Handler,
                                TKeyPressEvent::Handler>;

class TMethodTable {
public:
    // Adds or replaces the handler called `name`.
    void Add(std::string name, AnyHandler handler);
    // The handler called `name` (ignoring ASCII case), or null.
    const AnyHandler* Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, AnyHandler>> entries_;
};

} // namespace zimbalo
