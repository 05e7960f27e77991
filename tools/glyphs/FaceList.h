#pragma once
// The faces zimbalo-glyphs renders, read from its command line. One face per
// argument:
//
//   FAMILY|WEIGHT|SIZES|CHARACTERS[|message|fine]
//
// WEIGHT is "bold" or "normal"; SIZES pixel sizes separated by commas;
// CHARACTERS words separated by spaces, each either a range of code points
// ("0x20-0x7E") or the characters themselves in UTF-8 ("0123456789.-E"). The
// last field marks the error box's face, or faces drawn only at display scales
// other than 1, whose coverage the program may be given after it starts
// (SourceWriter.h). Faces of the same family, weight and size are one face
// carrying every character any of them asks for; it is fine only if every one
// of them is.
// Throws std::runtime_error naming the argument that is wrong.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glyphtool {

struct FaceRequest {
    std::string family;
    bool bold = false;
    int pixelSize = 0;
    std::set<char32_t> characters;
    bool message = false;
    bool fine = false;
};

// The faces in the order first named; at most one is the message face.
std::vector<FaceRequest> ReadFaceList(const std::vector<std::string>& arguments);

} // namespace glyphtool
