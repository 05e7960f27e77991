#pragma once
// An output of zimbalo-form that appears whole or not at all, and never through a
// name someone else chose.
//
// OutputFile(target) creates a temporary file beside `target`: a fresh name
// ("<target's name>.<random>.tmp") opened with O_CREAT | O_EXCL | O_NOFOLLOW, so it
// is never an existing file or a planted link, with the mode of any new file
// (0666 less the umask). Stream() writes into it. Commit() flushes it to the disk
// and renames it over `target`; a link at `target` is replaced, not followed.
// Until then `target` is untouched: the destructor of an uncommitted OutputFile
// removes the temporary, and so does SIGHUP, SIGINT, SIGQUIT, SIGTERM or SIGXFSZ
// while it exists (after which the signal ends the process as it would have;
// signals the process ignores stay ignored). Only SIGKILL or a crash can leave it.
// One OutputFile exists at a time.
//
// Failures are Exception "cannot write '<target>': <reason>".
//
// WriteWholeFile(path, bytes) writes `bytes` to `path` through an OutputFile.

#include "toolkit/Stream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace zimbalo::form {

class OutputFile {
public:
    explicit OutputFile(std::filesystem::path target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    TStream& Stream();
    void Commit();

private:
    class FileStream;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<FileStream> stream_;
};

void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace zimbalo::form
