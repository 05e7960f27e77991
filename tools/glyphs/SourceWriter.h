#pragma once
// The C++ source that carries rendered faces in the program: constant tables of
// glyphs, kerning pairs and coverage bytes per face, and the face table behind
// CarriedFaces() and CarriedMessageFace() (src/glyphs/CarriedFace.h), in the
// order the faces were asked for.
//
// The coverage of fine faces (FaceList.h) goes to `fine` instead, face after
// face, and the source holds a zeroed room of its size, CarriedFineCoverage(),
// that the program fills from those bytes before it draws at another scale
// than 1. Throws std::runtime_error for fine faces without `fine`.

#include "RenderedFace.h"

#include <ostream>
#include <vector>

namespace glyphtool {

void WriteSource(std::ostream& out, const std::vector<RenderedFace>& faces,
                 std::ostream* fine = nullptr);

// How many bytes the tables take in the program (glyphs, kerning, coverage),
// the coverage of fine faces among them.
std::size_t DataSize(const std::vector<RenderedFace>& faces);

} // namespace glyphtool
