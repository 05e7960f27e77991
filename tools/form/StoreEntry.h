#pragma once
// What zimbalo-form does with the entry of a data store (class TDane) in a window
// definition. Every store goes through a real TDane, so sizes, ratios and
// payloads are the component's own work.
//
// BuildStoreEntry: the entry as the toolkit's text converter made it, where an
// item may carry LoadFrom = '<file>' instead of a StoredItem. The entry is read
// into a TDane by the toolkit's reader (event names kept unbound; Compression,
// FileName and FileSize taken as written), which applies LoadFrom, like every
// other property, in order to the item it is written in: a later StoredItems list
// that replaces the items drops it with them. Each item that has a LoadFrom after
// reading is loaded from the file (ReadFileInFolder, FormFiles.h) with
// LoadFromStream at its Compression, and the store is written back. LoadFrom sets
// an empty FileName to the file's last name part. LoadFrom with a StoredItem in
// one item, or of another kind than a string, fails.
//
// ShowStoreEntry: the entry for the text dump, with "Compression = clDefault"
// written out for items that leave it to the default (building reads it and, as
// the default, writes nothing, so the bytes stay the same).
//
// OpenStoreEntry: the entry read into a new TDane, as the program reads it.
// CheckStoreReadsBack: fails when the program's reader refuses the entry.
//
// Failures are Exceptions whose message names the store (and the item):
// "store Grafika, item 2 'min1': cannot read 'a.bmp': No such file or directory".

#include "form/RawEntry.h"
#include "store/Store.h"

#include <filesystem>
#include <memory>
#include <span>

namespace zimbalo::form {

Bytes BuildStoreEntry(std::span<const std::uint8_t> entry, const std::filesystem::path& folder);
Bytes ShowStoreEntry(std::span<const std::uint8_t> entry);
std::unique_ptr<TDane> OpenStoreEntry(std::span<const std::uint8_t> entry);
void CheckStoreReadsBack(std::span<const std::uint8_t> entry);

} // namespace zimbalo::form
