/*
 * Asks dladdr which loaded module holds an address and subtracts that module's base to get the
 * offset. When there is no answer, the program's name is read from /proc/self/exe instead.
 */
#include "platform/native/ModuleLocation.h"

#include <dlfcn.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace zimbalo {

namespace {

std::string BaseName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProgramFileName()
{
    char path[4096];
    // readlink writes no ending null, so the returned length bounds the text. A failure or an
    // empty result gives the fixed name.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? BaseName(std::string_view(path, static_cast<std::size_t>(length)))
                      : std::string("zimbalo");
}

} // namespace

CodeLocation LocateCode(const void* code)
{
    Dl_info info{};
    if (code != nullptr && dladdr(code, &info) != 0 && info.dli_fname != nullptr) {
        return {BaseName(info.dli_fname), reinterpret_cast<std::uintptr_t>(code) -
                                              reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
    }
    return {ProgramFileName(), 0};
}

} // namespace zimbalo
