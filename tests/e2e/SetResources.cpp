// x11-set-resources FILE: makes FILE the X resource database, the root window's
// RESOURCE_MANAGER property, as xrdb -nocpp -load would, in pieces that each
// fit in one request however long the file is. Ends with 0 once the server
// has it, 1 when it could not.

#include "common/XcbRoot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 64;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto [connection, root] = zimbalo::test::ConnectToRoot();
    if (connection == nullptr) {
        return 1;
    }
    constexpr std::size_t kPiece = 64 * 1024;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, text.size() - at);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, root, XCB_ATOM_RESOURCE_MANAGER,
                            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(length),
                            text.data() + at);
    }
    // Answered once every piece before it was handled.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const int status = xcb_connection_has_error(connection) != 0 ? 1 : 0;
    xcb_disconnect(connection);
    return status;
}
