#pragma once
// Files for zimbalo-form to read: whole files, and the files a text form names.
//
// SafeRelativePath(folder, name): `name` is a file name relative to `folder` (the
// text form's folder), with "/" between parts. An empty name, an absolute one, a
// part that is "..", a backslash or a zero byte is refused with an Exception
// naming it, so a definition cannot reach outside its folder by its own names.
//
// ReadWholeFile fails with "cannot read '<path>': <reason>".

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zimbalo::form {

std::filesystem::path SafeRelativePath(const std::filesystem::path& folder, std::string_view name);
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
// The file a text form names (LoadFrom): SafeRelativePath, then ReadWholeFile.
std::vector<std::uint8_t> ReadFileInFolder(const std::filesystem::path& folder, std::string_view name);

} // namespace zimbalo::form
