/*
 * Writes an output under a temporary name and moves it into place when it is complete. The
 * constructor creates the file, records its path in file-scope state and installs the signal
 * handlers; the caller then writes through the stream, and Commit syncs, closes and renames. A
 * stream still present at destruction means that Commit did not succeed, so the temporary is
 * removed. The handler shares the path, the live flag and the saved actions with the class, so
 * every change to them is made with the signals blocked.
 */
#include "form/OutputFile.h"

#include "base/Exception.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace zimbalo::form {

namespace {

// A signal's index here is also its index in previousActions.
constexpr std::array<int, 5> RemovingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};

// The temporary that a signal must remove. Its path is in place before the file
// exists, and `temporaryLive` says whether it does; both change only while the
// signals are held back.
char temporaryPath[PATH_MAX];
volatile std::sig_atomic_t temporaryLive = 0;
std::array<struct sigaction, RemovingSignals.size()> previousActions{};

// Calls only unlink and raise, both of which POSIX allows in a signal handler. The raised signal
// stays blocked while the handler runs, so the default action takes effect when it returns.
extern "C" void RemoveTemporaryAndEnd(int signal)
{
    if (temporaryLive != 0) {
        unlink(temporaryPath);
    }
    // SA_RESETHAND has put the default action back: raised again, the signal ends
    // the process as it would have without this handler.
    raise(signal);
}

// Holds the removing signals back for its lifetime.
class SignalsHeld {
public:
    // A signal that arrives meanwhile stays pending until the destructor restores the old mask, so
    // the handler never meets a half-made change.
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : RemovingSignals) {
            sigaddset(&set, signal);
        }
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Signals whose action is the default one get the removing handler; a signal the
// process ignores (nohup) stays ignored.
void WatchSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : RemovingSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < RemovingSignals.size(); ++i) {
        // Every action is saved, even one that is not replaced, because UnwatchSignals restores
        // the whole array.
        sigaction(RemovingSignals[i], nullptr, &previousActions[i]);
        // sa_handler has a meaning only without SA_SIGINFO, so the flag is tested first.
        if ((previousActions[i].sa_flags & SA_SIGINFO) == 0 &&
            previousActions[i].sa_handler == SIG_DFL) {
            sigaction(RemovingSignals[i], &action, nullptr);
        }
    }
}

void UnwatchSignals()
{
    for (std::size_t i = 0; i < RemovingSignals.size(); ++i) {
        sigaction(RemovingSignals[i], &previousActions[i], nullptr);
    }
}

// Takes the error as a number already read from errno, so building the message cannot alter it.
Exception WriteFailure(const std::filesystem::path& target, int error)
{
    return Exception("cannot write '" + target.string() +
                     "': " + (error != 0 ? std::strerror(error) : "unknown error"));
}

std::string RandomPart(std::random_device& random)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The array holds 36 characters and a closing zero, so sizeof is 37 and the highest index
    // drawn is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string part(10, ' ');
    for (char& c : part) {
        c = letters[pick(random)];
    }
    return part;
}

} // namespace

// The temporary file as a stream, failing with the target's name and the reason.
class OutputFile::FileStream : public TStream {
public:
    ZIMBALO_CLASS_NAME(FileStream)

    FileStream(int fd, const std::filesystem::path& target) : fd_(fd), target_(target) {}
    ~FileStream() override { Close(); }

    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        const ssize_t got = ::read(fd_, buffer, static_cast<std::size_t>(count));
        if (got < 0) {
            throw WriteFailure(target_, errno);
        }
        return got;
    }

    std::int64_t Write(const void* buffer, std::int64_t count) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        std::int64_t done = 0;
        // One write may take only part of the bytes: of 10, it may take 6, and the next round
        // offers the remaining 4. A result of zero is reported as a full disk, since retrying it
        // could loop forever.
        while (done < count) {
            const ssize_t put = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                throw WriteFailure(target_, put < 0 ? errno : ENOSPC);
            }
            done += put;
        }
        return done;
    }

    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                           : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                              : SEEK_END;
        const off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
        if (position < 0) {
            throw WriteFailure(target_, errno);
        }
        return position;
    }

    void SetSize(std::int64_t size) override
    {
        // The position stays where it was, because ftruncate does not move it.
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
            throw WriteFailure(target_, errno);
        }
    }

    // Puts the bytes on the disk and closes; a late error (a full disk, a quota) shows here.
    void Finish()
    {
        if (::fsync(fd_) != 0) {
            throw WriteFailure(target_, errno);
        }
        // The descriptor is forgotten before the result is known, so a later Close cannot close
        // the same number again after a failure.
        if (::close(std::exchange(fd_, -1)) != 0) {
            throw WriteFailure(target_, errno);
        }
    }

    void Attach(int fd) { fd_ = fd; }

    void Close()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
    // Refers to the OutputFile's own target_, which is declared before stream_ and so outlives it.
    const std::filesystem::path& target_;
};

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target))
{
    // A second output would overwrite the only path buffer and save the removing handler as if it
    // were the previous action.
    if (temporaryLive != 0) {
        throw Exception("cannot write '" + target_.string() + "' while another output is open");
    }
    // A name part short enough for the random part and ".tmp" to fit NAME_MAX.
    const std::string name = target_.filename().string().substr(0, 200);
    // Allocated before the file exists, so running out of memory here leaves nothing to remove.
    auto stream = std::make_unique<FileStream>(-1, target_);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is at most 200 + 1 + 10 + 4 = 215 bytes. Staying in the target's folder lets
        // the rename replace the target in one step.
        temporary_ = target_.parent_path() / (name + "." + RandomPart(random) + ".tmp");
        // Equality is refused too, as the buffer also needs room for the closing zero.
        if (temporary_.native().size() >= sizeof temporaryPath) {
            throw WriteFailure(target_, ENAMETOOLONG);
        }
        const SignalsHeld held;
        std::memcpy(temporaryPath, temporary_.c_str(), temporary_.native().size() + 1);
        const int fd =
            ::open(temporary_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) {
            stream->Attach(fd);
            stream_ = std::move(stream);
            temporaryLive = 1;
            WatchSignals();
            return;
        }
        // Only a name already taken is worth another attempt with a new random part.
        if (errno != EEXIST) {
            throw WriteFailure(target_, errno);
        }
    }
    throw WriteFailure(target_, EEXIST);
}

OutputFile::~OutputFile()
{
    if (stream_ == nullptr) {
        return;
    }
    // Does nothing if a failed Commit has already closed the file.
    stream_->Close();
    const SignalsHeld held;
    ::unlink(temporary_.c_str());
    temporaryLive = 0;
    UnwatchSignals();
}

TStream& OutputFile::Stream()
{
    // Valid only until Commit succeeds, which resets stream_.
    return *stream_;
}

void OutputFile::Commit()
{
    // Must come before the rename, so that a write error surfaces while the old target is still in
    // place.
    stream_->Finish();
    const SignalsHeld held;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw WriteFailure(target_, errno);
    }
    // Tells the destructor that no temporary is left to remove.
    stream_.reset();
    temporaryLive = 0;
    UnwatchSignals();
}

void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    OutputFile file(path);
    file.Stream().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.Commit();
}

} // namespace zimbalo::form
