// wayland-startup-probe PROGRAM [ARGUMENTS...]: starts PROGRAM on the Wayland
// display of $WAYLAND_DISPLAY and prints one line of figures about it:
//   frame_ms=    from starting it to its first commit of a surface with a buffer
//                attached: the first frame of its window shown by the compositor
//                (stamped in the program by a preload, FirstCommitStamp.cpp,
//                that watches its requests on their way into libwayland-client)
//   private_kib= memory of its own once settled (Private_Clean + Private_Dirty)
//   rest_cpu_ms= CPU time in 2 s of rest after settling, all threads
//   rest_wakeups= voluntary context switches in those 2 s, all threads
//   gl_libs=     how many Qt, EGL, GL or GBM libraries it has mapped
//   peak_kib=    peak resident memory (VmHWM), read just before it is ended
// Settled: nothing sent to the compositor for 700 ms, or 2 s after the first
// frame for a program that draws on and on (weston-simple-shm). The program is ended with
// SIGTERM. A failure prints the reason on stderr and exits with 1.

#include "ProcessFigures.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using zimbalo::bench::ActivityOf;
using zimbalo::bench::PeakKib;
using zimbalo::bench::PrivateKib;
using zimbalo::bench::ProcessActivity;

// The descriptor the program tells the probe on (FirstCommitStamp.cpp).
constexpr int kStampFd = 3;
constexpr int kQuietMs = 700;
constexpr double kLongestSettleMs = 2000;
constexpr auto kGiveUp = std::chrono::seconds(15);
constexpr auto kRest = std::chrono::seconds(2);

double MsSince(Clock::time_point start, Clock::time_point then)
{
    return std::chrono::duration<double, std::milli>(then - start).count();
}

int GlLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> found;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(slash + 1);
        for (const char* kind : {"libQt", "libEGL", "libGL", "libgbm"}) {
            if (name.rfind(kind, 0) == 0) {
                found.insert(name);
            }
        }
    }
    return static_cast<int>(found.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wayland-startup-probe PROGRAM [ARGUMENTS...]\n");
        return 1;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return 1;
    }
    setenv("LD_PRELOAD", ZIMBALO_FIRST_COMMIT_STAMP, 1);
    setenv("ZIMBALO_STAMP_FD", std::to_string(kStampFd).c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end first: it may be the very descriptor the program is told on.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kStampFd);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "wayland-startup-probe: cannot start %s\n", argv[1]);
        return 1;
    }
    close(pipeEnds[1]);

    std::string pending;
    double frameMs = -1;
    Clock::time_point last = start;
    char bytes[65536];
    for (;;) {
        const int waitMs = frameMs < 0 ? 1000 : kQuietMs;
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (poll(&wait, 1, waitMs) <= 0) {
            if (frameMs >= 0 && MsSince(last, Clock::now()) >= kQuietMs) {
                break; // settled
            }
            if (Clock::now() - start > kGiveUp) {
                break;
            }
            continue;
        }
        const ssize_t count = read(pipeEnds[0], bytes, sizeof bytes);
        if (count <= 0) {
            break; // it ended
        }
        const Clock::time_point now = Clock::now();
        last = now;
        if (frameMs >= 0 && MsSince(start, now) > frameMs + kLongestSettleMs) {
            break;
        }
        pending.append(bytes, static_cast<std::size_t>(count));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (frameMs < 0 && line.rfind("frame ", 0) == 0) {
                const Clock::time_point framed{
                    std::chrono::nanoseconds(std::stoll(line.substr(6)))};
                frameMs = MsSince(start, framed);
            }
        }
        if (Clock::now() - start > kGiveUp) {
            break;
        }
    }
    int status = 0;
    if (frameMs < 0 || waitpid(pid, &status, WNOHANG) != 0) {
        std::fprintf(stderr, "wayland-startup-probe: %s showed no frame\n", argv[1]);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
    }
    const long privateKib = PrivateKib(pid);
    const int glLibraries = GlLibraries(pid);
    const ProcessActivity before = ActivityOf(pid);
    // The pipe is still read at rest, so a chatty program never blocks on it.
    const Clock::time_point restEnd = Clock::now() + kRest;
    while (Clock::now() < restEnd) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (poll(&wait, 1, 50) > 0 && read(pipeEnds[0], bytes, sizeof bytes) <= 0) {
            break;
        }
    }
    const ProcessActivity after = ActivityOf(pid);
    const long peakKib = PeakKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    close(pipeEnds[0]);
    std::printf("frame_ms=%.1f private_kib=%ld rest_cpu_ms=%.0f rest_wakeups=%ld gl_libs=%d "
                "peak_kib=%ld\n",
                frameMs, privateKib, after.cpuMs - before.cpuMs, after.wakeups - before.wakeups,
                glLibraries, peakKib);
    return 0;
}
