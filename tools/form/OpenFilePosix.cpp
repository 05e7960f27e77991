/*
 * Opens files by passing the path's native bytes directly to fopen.
 */
#include "form/OpenFile.h"

namespace zimbalo::form {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

} // namespace zimbalo::form
