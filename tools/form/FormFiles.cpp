#include "form/FormFiles.h"

#include "toolkit/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace zimbalo::form {

namespace {

std::string Reason()
{
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

} // namespace

std::filesystem::path SafeRelativePath(const std::filesystem::path& folder, std::string_view name)
{
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) {
        throw Exception("empty file name");
    }
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        throw Exception("file name " + quoted + " holds a zero byte or a backslash");
    }
    if (name.front() == '/') {
        throw Exception("file name " + quoted + " is absolute; give it relative to the text's folder");
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") {
            throw Exception("file name " + quoted + " leaves the text's folder");
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return folder / std::filesystem::path(std::string(name));
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    const auto fail = [&]() { return Exception("cannot read '" + path.string() + "': " + Reason()); };
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw fail();
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        throw fail();
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    return ReadWholeFile(SafeRelativePath(folder, name));
}

} // namespace zimbalo::form
