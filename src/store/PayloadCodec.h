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
// at `target`'s position. It trusts nothing the payload says: inflated content
// shorter than 4 + F bytes is EReadError "Stream read error"; EDecompressionError
// "error" is zlib damage, an early end of the payload, a zlib stream that goes on
// after the file or does not end there with a matching Adler-32 check value, and
// bytes in the payload after the zlib stream. The file's bytes are written as they
// are inflated, so on failure the target may hold a wrong or partial file: the
// caller keeps it only on success. Room in a memory target is taken as the bytes
// arrive, never on the length field's word alone: at most F bytes, and beyond
// ExpansionAllowance times the payload's length only as fast as inflating really
// yields them.
//
// DecodePayloadInPlace decodes as DecodePayload does, but into the room that
// `place(F)` gives (exactly F bytes), asked for once: for a reader that keeps the
// file where it was inflated. Where the payload could plausibly hold F bytes
// (ExpansionAllowance) the file is inflated straight into the room; a larger
// claim is first inflated into room that grows as the bytes come and copied
// after, so a damaged length field alone never makes room. Failures as for
// DecodePayload; on failure the room may hold a partial file. A caller whose
// every room has `spareBefore` bytes before it that may be overwritten, at least
// PayloadHeadBytes, lets the length field be inflated there too: the whole content
// then goes in one call of a whole-buffer inflater where the build has one
// (libdeflate, several times faster than zlib's streaming inflate on pictures).
// Whatever that inflater refuses is decoded again by zlib, whose verdict stands.

#include "store/ZlibStream.h"
#include "toolkit/Stream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace zimbalo {

// How many file bytes per payload byte a memory target is given room for before
// inflating has shown them to exist. Pictures compress 3 to 10 times.
inline constexpr std::int64_t ExpansionAllowance = 32;

void EncodePayload(TStream& source, std::uint32_t count, TCompressionLevel level,
                   TMemoryStream& payload);
void DecodePayload(TMemoryStream& payload, TStream& target);

// The file's length field at the start of the inflated content.
inline constexpr std::size_t PayloadHeadBytes = 4;

// Room for a file of the given length, exactly that long.
using FileRoom = std::function<std::span<std::uint8_t>(std::size_t)>;
void DecodePayloadInPlace(TMemoryStream& payload, const FileRoom& place,
                          std::size_t spareBefore = 0);

} // namespace zimbalo
