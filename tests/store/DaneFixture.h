#pragma once
// Shared by the data store tests: a store with an event log, sample files and
// byte helpers (with those of common/TestBytes.h).

#include "common/TestBytes.h"
#include "store/Store.h"
#include "toolkit/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zimbalo::test {

using Bytes = std::vector<std::uint8_t>;

// A deterministic picture-like file of `size` bytes: "BM", then runs of a few
// colours, so that zlib shrinks it as it shrinks the skin pictures.
Bytes SampleFile(std::size_t size, std::uint32_t seed = 1);
Bytes BytesOf(const TMemoryStream& stream);

// Inflates a whole zlib stream with the bare zlib API (not our streams).
Bytes Inflate(std::span<const std::uint8_t> zlibStream);

// Binds all six events of `item` to append "<Event>" (with the stream's address
// for the stream events) to `log`.
void LogEvents(TDaneItem& item, std::vector<std::string>& log,
               const TStream** lastStream = nullptr);

// An item holding `file` under `compression`, loaded through LoadFromStream;
// an empty `name` keeps the default name.
TDaneItem& AddItem(TDane& store, const std::string& name, const Bytes& file,
                   TCompressionLevel compression = TCompressionLevel::clDefault);

} // namespace zimbalo::test
