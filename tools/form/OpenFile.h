#pragma once
// OpenFile(path, mode): std::fopen for a filesystem path, with the path in the
// platform's own form (bytes on POSIX, UTF-16 on Windows), so that no file name is
// lost in a conversion. `mode` is fopen's ("rb", "wb"). Returns nullptr with errno
// set on failure, as fopen does. One implementation per platform, chosen by the build.

#include <cstdio>
#include <filesystem>

namespace zimbalo::form {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

} // namespace zimbalo::form
