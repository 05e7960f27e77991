// startup-probe PROGRAM: starts PROGRAM on the X display of $DISPLAY and prints
//   map_ms=<ms from starting it to its first window being mapped>
//   idle_cpu_ticks=<CPU clock ticks used in 2 s of rest after mapping>
//   idle_wakeups=<context switches in those 2 s>
//   peak_kib=<peak resident memory>
// The window must be the first top-level window mapped on the display; the
// program is ended with SIGTERM after the rest period.

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct Rest {
    long ticks = 0;
    long switches = 0;
};

Rest ReadRest(pid_t pid)
{
    Rest rest;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command's closing bracket; utime and stime are the 12th
    // and 13th of them.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12 || i == 13) {
            rest.ticks += std::stol(field);
        }
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            rest.switches += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return rest;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    double mapMs = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            mapMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Rest before = ReadRest(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Rest after = ReadRest(pid);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    xcb_disconnect(connection);
    std::printf("map_ms=%.1f idle_cpu_ticks=%ld idle_wakeups=%ld peak_kib=%ld\n", mapMs,
                after.ticks - before.ticks, after.switches - before.switches, usage.ru_maxrss);
    return mapMs < 0 ? 1 : 0;
}
