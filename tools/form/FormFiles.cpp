#include "form/FormFiles.h"

#include "form/OpenFile.h"
#include "toolkit/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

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
    std::FILE* file = OpenFile(path, "rb");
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

void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const auto fail = [&](const std::string& reason) {
        return Exception("cannot write '" + path.string() + "': " + reason);
    };
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    errno = 0;
    std::FILE* file = OpenFile(temporary, "wb");
    if (file == nullptr) {
        throw fail(Reason());
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code renamed;
    if (written && closed) {
        // Replaces an existing file on every platform (std::rename does not on Windows).
        std::filesystem::rename(temporary, path, renamed);
    }
    if (!written || !closed || renamed) {
        const Exception failure = fail(renamed ? renamed.message() : Reason());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw failure;
    }
}

} // namespace zimbalo::form
