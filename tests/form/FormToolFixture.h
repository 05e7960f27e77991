#pragma once
// What the zimbalo-form tests share: running the tool as a process in a folder of
// the test's own, and the files they give it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zimbalo::form_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// exitCode is -1 when the command did not exit normally.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Makes one shell word. Single quotes keep all but the quote itself literal, so it's becomes
// 'it'\''s'.
inline std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes ReadBytes(const fs::path& path)
{
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    // Lets a test name a file such as skin/min_0.bmp without making the folder first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// A picture-like file: "BM" and runs of a few colours.
inline Bytes Picture(std::size_t size, std::uint32_t seed)
{
    Bytes bytes{'B', 'M'};
    std::uint32_t state = seed;
    while (bytes.size() < size) {
        // Wraps modulo 2^32, so the same size and seed give the same bytes on each run.
        state = state * 1664525u + 1013904223u;
        // Runs are 8 to 39 bytes long. Seed 1 gives the state 1015568748, whose top byte is 60, so
        // the first run has 8 + 60 % 32 = 36 bytes.
        const std::size_t run = 8 + (state >> 24) % 32;
        bytes.insert(bytes.end(), run, static_cast<std::uint8_t>(state >> 13));
    }
    // Cuts off what the last run wrote beyond the size.
    bytes.resize(size);
    return bytes;
}

// Starts the tool as a child process, its output streams closed, with files
// limited to `fileSizeLimit` bytes (beyond it, writing raises SIGXFSZ).
inline pid_t StartTool(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    std::vector<char*> argv{const_cast<char*>(ZIMBALO_FORM_TOOL)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        // The limit survives execv, so it binds the tool and not the test process.
        setrlimit(RLIMIT_FSIZE, &limit);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    return child;
}

class FormToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of this run's own: the same test of another build's suite may
        // run at the same time on the same machine.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = (fs::path(::testing::TempDir()) /
                              (std::string("zimbalo-form-") + info->name() + "-XXXXXX"))
                                 .string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr) << folder;
        dir_ = folder;
    }
    void TearDown() override
    {
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    Outcome Run(const std::vector<std::string>& args) const
    {
        std::string command = Quote(ZIMBALO_FORM_TOOL);
        for (const std::string& arg : args) {
            command += " " + Quote(arg);
        }
        command += " >" + Quote(Path("stdout").string()) + " 2>" + Quote(Path("stderr").string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Path("stdout")),
                ReadText(Path("stderr"))};
    }

    fs::path dir_;
};

} // namespace zimbalo::form_test
