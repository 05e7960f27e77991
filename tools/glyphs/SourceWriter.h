#pragma once
// The C++ source that carries rendered faces in the program: constant tables of
// glyphs, kerning pairs and coverage bytes per face, and the face table behind
// CarriedFaces() and CarriedMessageFace() (src/glyphs/CarriedFace.h), in the
// order the faces were asked for.

#include "RenderedFace.h"

#include <ostream>
#include <vector>

namespace glyphtool {

void WriteSource(std::ostream& out, const std::vector<RenderedFace>& faces);

// How many bytes the tables take in the program (glyphs, kerning, coverage).
std::size_t DataSize(const std::vector<RenderedFace>& faces);

} // namespace glyphtool
