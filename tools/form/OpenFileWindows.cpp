#include "form/OpenFile.h"

#include <string>

namespace zimbalo::form {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    // The mode is plain ASCII ("rb", "wb"), so widening it character by character is exact.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}

} // namespace zimbalo::form
