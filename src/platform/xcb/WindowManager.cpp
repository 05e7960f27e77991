/*
 * Reads what a window manager publishes in properties and interns the atoms such questions need.
 * WindowManagerSupports first has WindowManagerRuns confirm the manager and only then reads the
 * list on the root. Every failed or malformed reply ends as "no" or as the none value, so callers
 * cannot tell a server error from absence.
 */
#include "platform/xcb/WindowManager.h"

#include "platform/xcb/XcbReply.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zimbalo {

namespace {

// The window that `property` (a WINDOW) of `window` names, or none.
xcb_window_t NamedWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    // The length is in units of 32 bits, so 1 asks for a single window id.
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // A property that does not exist comes back with format 0 and no type, so this test covers it
    // too.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return XCB_WINDOW_NONE;
    }
    xcb_window_t id = XCB_WINDOW_NONE;
    std::memcpy(&id, xcb_get_property_value(reply.get()), sizeof id);
    return id;
}

} // namespace

bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root,
                       xcb_atom_t supportingWmCheck)
{
    const xcb_window_t manager = NamedWindow(connection, root, supportingWmCheck);
    return manager != XCB_WINDOW_NONE &&
           NamedWindow(connection, manager, supportingWmCheck) == manager;
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root,
                           const ManagerAtoms& atoms, xcb_atom_t hint)
{
    // A list left by a manager that has gone would otherwise pass for a present one.
    if (!WindowManagerRuns(connection, root, atoms.supportingWmCheck)) {
        return false;
    }
    // Also in 32-bit units: up to 4096 atoms, or 16384 bytes, are read.
    constexpr std::uint32_t kMostHints = 4096;
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atoms.supported, XCB_ATOM_ATOM, 0, kMostHints),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    // The bound leaves out an incomplete atom at the end; memcpy asks nothing of the buffer's
    // alignment.
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= length; at += sizeof(xcb_atom_t)) {
        xcb_atom_t atom = XCB_ATOM_NONE;
        std::memcpy(&atom, bytes + at, sizeof atom);
        if (atom == hint) {
            return true;
        }
    }
    return false;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name)
{
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace zimbalo
