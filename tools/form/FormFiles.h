#pragma once
// Files for zimbalo-form to read: whole files, and the files a text form names.
//
// SafeRelativePath(folder, name): `name` is a file name relative to `folder` (the
// text form's folder), with "/" between parts. An empty name, an absolute one, a
// part that is "..", a backslash or a zero byte is refused with an Exception
// naming it (escaped as the text form writes strings, so the whole name shows),
// so a definition cannot reach outside its folder by its own names.
//
// ReadFileInFolder(folder, name): the file a text form names (LoadFrom). Past
// SafeRelativePath, only a regular file whose real path (links resolved) lies
// inside the folder's real path is read, and only when it can be a data item's
// file (at most MaxItemFileSize bytes); the size is checked before anything is
// read. The file is opened without waiting (a FIFO cannot hang the build) and
// judged by what was opened, so nothing can be swapped in between the check and
// the reading. Refusals say why: "'<path>' leads outside the text's folder (to
// '/etc/passwd')", "... is not a regular file (a FIFO)", "... is too large for a
// data item (N bytes; at most 2147483647)".
//
// ReadWholeFile fails with "cannot read '<path>': <reason>".

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zimbalo::form {

std::filesystem::path SafeRelativePath(const std::filesystem::path& folder, std::string_view name);
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
inline constexpr std::int64_t MaxItemFileSize = 2147483647; // a 32-bit signed length
std::vector<std::uint8_t> ReadFileInFolder(const std::filesystem::path& folder,
                                           std::string_view name);

} // namespace zimbalo::form
