/*
 * Reads files into memory, either by a name that must stay within a folder or by a plain path. The
 * confined way checks the name as text, resolves links and compares the real paths, then opens the
 * file and judges what was opened before reading it up to MaxItemFileSize. The plain way has no
 * limit on place, kind or size. Failures are raised as Exception with the path and, where the
 * system gave one, its reason.
 */
#include "form/FormFiles.h"

#include "base/Exception.h"
#include "textform/TextForm.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace zimbalo::form {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it must run before another call changes it. Callers set errno to 0 first, so a
// failure that sets none reads "unknown error" and not some older reason.
std::string Reason()
{
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

std::string Quoted(const fs::path& path)
{
    return QuotedString(path.native());
}

// True when `path` lies below `folder`; both are canonical.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    // Compared part by part, not as text: "/a/bc" is not inside "/a/b", though the text begins the
    // same. The folder itself does not count as inside, since no part is left over.
    auto part = path.begin();
    for (const fs::path& folderPart : folder) {
        if (folderPart.empty()) {
            continue; // the empty last part of a path ending in "/"
        }
        if (part == path.end() || *part != folderPart) {
            return false;
        }
        ++part;
    }
    return part != path.end();
}

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "of an unknown kind";
}

// Owns the descriptor and closes it on every way out, exceptions included. A copy would close the
// same number twice, so copying is ruled out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Up to `count` bytes; 0 at the end of the file.
std::size_t ReadSome(int fd, std::uint8_t* buffer, std::size_t count, const fs::path& path)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // A read interrupted by a signal is tried again; other errors raise.
        if (errno != EINTR) {
            throw Exception("cannot read " + Quoted(path) + ": " + Reason());
        }
    }
}

Exception TooLarge(const fs::path& path, std::int64_t size)
{
    return Exception(Quoted(path) + " is too large for a data item (" + std::to_string(size) +
                     " bytes; at most " + std::to_string(MaxItemFileSize) + ")");
}

} // namespace

// Judges the name alone, without looking at the disk. A ".." part is refused even where the path
// would come back, as in "a/../b", while "a..b" passes because whole parts are compared.
std::filesystem::path SafeRelativePath(const std::filesystem::path& folder, std::string_view name)
{
    const std::string quoted = QuotedString(name);
    if (name.empty()) {
        throw Exception("empty file name");
    }
    if (name.find('\0') != std::string_view::npos) {
        throw Exception("file name " + quoted + " holds a zero byte");
    }
    if (name.find('\\') != std::string_view::npos) {
        throw Exception("file name " + quoted + " holds a backslash; parts are separated by /");
    }
    if (name.front() == '/') {
        throw Exception("file name " + quoted +
                        " is absolute; give it relative to the text's folder");
    }
    std::size_t start = 0;
    // For "a/b" the parts start at 0 and 2. After a trailing slash start equals the size, which
    // still gives a valid, empty last part.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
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

std::vector<std::uint8_t> ReadFileInFolder(const std::filesystem::path& folder,
                                           std::string_view name)
{
    const fs::path path = SafeRelativePath(folder, name);
    std::error_code error;
    // The folder is resolved too; otherwise one reached through a link would not match the real
    // path of its own files.
    const fs::path home = fs::canonical(folder, error);
    if (error) {
        throw Exception("cannot read the text's folder " + Quoted(folder) + ": " + error.message());
    }
    const fs::path real = fs::canonical(path, error);
    if (error) {
        throw Exception("cannot read " + Quoted(path) + ": " + error.message());
    }
    if (!IsInside(real, home)) {
        throw Exception(Quoted(path) + " leads outside the text's folder (to " + Quoted(real) +
                        ")");
    }

    // Not following a last link, not waiting for a FIFO's writer; then the opened
    // file itself is judged, so nothing can be put in its place after the check.
    errno = 0;
    // Links in `real` are already resolved, so O_NOFOLLOW makes the open fail if its last part has
    // become a link since.
    const Descriptor file(
        ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        throw Exception("cannot read " + Quoted(path) + ": " + Reason());
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        throw Exception("cannot read " + Quoted(path) + ": " + Reason());
    }
    if (!S_ISREG(status.st_mode)) {
        throw Exception(Quoted(path) + " is not a regular file (" + KindOf(status.st_mode) + ")");
    }
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (status.st_size > MaxItemFileSize) {
        throw TooLarge(path, status.st_size);
    }

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t size = 0;
    // A read may give fewer bytes than asked for, so it goes on until the buffer is full or the
    // file ends.
    while (size < bytes.size()) {
        const std::size_t got =
            ReadSome(file.Get(), bytes.data() + size, bytes.size() - size, path);
        if (got == 0) {
            break; // shrunk since fstat
        }
        size += got;
    }
    // Drops the unfilled tail, which would otherwise be returned as zero bytes.
    bytes.resize(size);
    // Grown since fstat: read on, never past the limit.
    std::uint8_t chunk[64 * 1024];
    // An unchanged file gives 0 at once. The limit is tested before each chunk is added, and a
    // file that passes it raises instead of being cut short.
    while (const std::size_t got = ReadSome(file.Get(), chunk, sizeof chunk, path)) {
        if (static_cast<std::int64_t>(bytes.size() + got) > MaxItemFileSize) {
            throw TooLarge(path, static_cast<std::int64_t>(bytes.size() + got));
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    const auto fail = [&]() {
        return Exception("cannot read '" + path.string() + "': " + Reason());
    };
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
    // fread gives 0 both at the end and on an error; this tells them apart, so a partly read file
    // is not returned as whole.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        throw fail();
    }
    return bytes;
}

} // namespace zimbalo::form
