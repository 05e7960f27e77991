/*
 * Packs each value into the 8-bit or 32-bit units its property wants and hands it to Set, the one
 * place that talks to the server. Set only queues a request and waits for no answer, so the
 * properties reach the server when the connection is next flushed. Looking up an atom may wait,
 * though, as the first lookup on a connection collects all the atom replies.
 */
#include "platform/x11/WindowProperties.h"

#include <unistd.h>

#include <array>

namespace zimbalo {

namespace {

// `utf8` in Latin-1, or none when it holds a character that Latin-1 has not.
std::optional<std::string> Latin1FromUtf8(std::string_view utf8)
{
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto code = static_cast<unsigned char>(utf8[i]);
        if (code < 0x80) {
            latin1 += utf8[i];
            continue;
        }
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        // Latin-1 beyond ASCII is U+0080 to U+00FF, whose UTF-8 lead byte is C2 or C3; leaving out
        // the lowest bit accepts just these two. At the end of the text next is 0 and fails the
        // second test, so a cut-off character also gives none.
        if ((code & 0xFE) != 0xC2 || (next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // For C3 A9 the lead gives 3 << 6 = C0 and the second byte 29, together E9.
        latin1 += static_cast<char>((code & 0x03) << 6 | (next & 0x3F));
        ++i;
    }
    return latin1;
}

} // namespace

void WindowProperties::Set(xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                           std::size_t count, const void* data)
{
    // The count is in units of `format` bits, not bytes: five 32-bit fields are passed as 5.
    xcb_change_property(connection_.Xcb(), XCB_PROP_MODE_REPLACE, window_, property, type, format,
                        static_cast<std::uint32_t>(count), data);
}

void WindowProperties::SetText(xcb_atom_t property, xcb_atom_t type, std::string_view text)
{
    Set(property, type, 8, text.size(), text.data());
}

void WindowProperties::Identify(AtomName type)
{
    static constexpr char kClass[] = "zimbalo\0zimbalo";
    // WM_CLASS is two strings, each with its own null, so sizeof is right here: 7 + 1 + 7 + 1 = 16
    // bytes. A text measured up to its first null would lose the second name.
    Set(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    const xcb_atom_t deleteWindow = connection_.Atom(AtomName::WmDeleteWindow);
    Set(connection_.Atom(AtomName::WmProtocols), XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    const xcb_atom_t kind = connection_.Atom(type);
    Set(connection_.Atom(AtomName::NetWmWindowType), XCB_ATOM_ATOM, 32, 1, &kind);
    // Input and initial state given: the window manager hands it the keyboard,
    // and it starts normal, not iconic.
    const std::array<std::uint32_t, 9> hints = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
    // The flags 1 | 2 declare only the input and state fields valid, so the zeros after them mean
    // nothing.
    Set(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
    // A process id means something only together with its machine.
    const auto pid = static_cast<std::uint32_t>(getpid());
    Set(connection_.Atom(AtomName::NetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
    std::array<char, 256> host{};
    // The last byte is kept from gethostname and stays 0, so the text always ends inside the
    // array.
    if (gethostname(host.data(), host.size() - 1) == 0) {
        SetText(connection_.Atom(AtomName::WmClientMachine), XCB_ATOM_STRING, host.data());
    }
}

void WindowProperties::SetTitle(std::string_view title)
{
    const xcb_atom_t utf8 = connection_.Atom(AtomName::Utf8String);
    if (const auto latin1 = Latin1FromUtf8(title)) {
        SetText(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, *latin1);
    } else {
        SetText(XCB_ATOM_WM_NAME, utf8, title);
    }
    SetText(connection_.Atom(AtomName::NetWmName), utf8, title);
}

void WindowProperties::SetFixedSize(Size size, std::optional<Point> place, bool staticGravity)
{
    // WM_SIZE_HINTS: flags, x, y, width, height, min, max, increments, aspects,
    // base size, gravity.
    constexpr std::uint32_t kUserPosition = 1;
    constexpr std::uint32_t kProgramPosition = 4;
    constexpr std::uint32_t kMinSize = 16;
    constexpr std::uint32_t kMaxSize = 32;
    constexpr std::uint32_t kGravity = 512;
    const auto width = static_cast<std::uint32_t>(size.width);
    const auto height = static_cast<std::uint32_t>(size.height);
    std::array<std::uint32_t, 18> hints{};
    // Fields count only when their flag is set. With a place and static gravity the flags are 1 +
    // 4 + 16 + 32 + 512 = 565.
    hints[0] = kMinSize | kMaxSize | (place ? kUserPosition | kProgramPosition : 0) |
               (staticGravity ? kGravity : 0);
    if (place) {
        // A negative coordinate keeps its bits: -10 travels as FFFFFFF6 and is read as signed
        // again.
        hints[1] = static_cast<std::uint32_t>(place->x);
        hints[2] = static_cast<std::uint32_t>(place->y);
    }
    // Equal minimum (5, 6) and maximum (7, 8) are what forbid resizing; 3 and 4 are the plain
    // size.
    hints[3] = hints[5] = hints[7] = width;
    hints[4] = hints[6] = hints[8] = height;
    if (staticGravity) {
        hints[17] = XCB_GRAVITY_STATIC;
    }
    Set(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
}

void WindowProperties::SetMotifHints(std::uint32_t flags, std::uint32_t functions,
                                     std::uint32_t decorations)
{
    // The input mode and status stay 0.
    const std::array<std::uint32_t, 5> hints = {flags, functions, decorations, 0, 0};
    const xcb_atom_t motif = connection_.Atom(AtomName::MotifWmHints);
    Set(motif, motif, 32, hints.size(), hints.data());
}

void WindowProperties::SetState(AtomName state)
{
    const xcb_atom_t atom = connection_.Atom(state);
    // This replaces the whole list of states. Under EWMH a client writes it only before the window
    // is mapped; later changes are requested by a message to the root.
    Set(connection_.Atom(AtomName::NetWmState), XCB_ATOM_ATOM, 32, 1, &atom);
}

void WindowProperties::SetTransientFor(xcb_window_t owner)
{
    Set(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
}

void WindowProperties::SetIcon(std::span<const std::uint32_t> cardinals)
{
    Set(connection_.Atom(AtomName::NetWmIcon), XCB_ATOM_CARDINAL, 32, cardinals.size(),
        cardinals.data());
}

} // namespace zimbalo
