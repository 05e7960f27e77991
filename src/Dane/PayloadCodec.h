#pragma once
// The encoded payload of a data item: one zlib stream whose inflated content is
// the file's length F as 4 bytes little-endian, then the F bytes of the file.
//
// EncodePayload appends that stream for `count` bytes of `source`, taken from its
// position, to `payload`: "Stream read error" when the source holds fewer,
// ECompressionError "error" when zlib fails. On failure the payload may hold a
// partial stream; the caller discards it.
//
// DecodePayload inflates `payload` from its position and writes the F file bytes
// at `target`'s position. It trusts nothing the payload says: zlib damage or an
// early end of the payload is EDecompressionError "error", inflated content
// shorter than 4 + F bytes is EReadError "Stream read error". Room in a memory
// target is taken as the bytes arrive, never on the length field's word alone: at
// most F bytes, and beyond ExpansionAllowance times the payload's length only as
// fast as inflating really yields them. What follows the file in the inflated
// content, or the zlib stream in the payload, is not read.

#include "Dane/ZlibStream.h"
#include "toolkit/Stream.h"

#include <cstdint>

namespace zimbalo {

// How many file bytes per payload byte a memory target is given room for before
// inflating has shown them to exist. Pictures compress 3 to 10 times.
inline constexpr std::int64_t ExpansionAllowance = 32;

void EncodePayload(TStream& source, std::uint32_t count, TCompressionLevel level,
                   TMemoryStream& payload);
void DecodePayload(TMemoryStream& payload, TStream& target);

} // namespace zimbalo
