// startup-probe PROGRAM [ARGUMENTS...]: starts PROGRAM on the X display of
// $DISPLAY and prints one line of figures about it:
//   map_ms=      from starting it to its window showing (its frame mapped under a
//                window manager, the window itself without one)
//   frame_ms=    from starting it to the first picture of its window equal to the
//                settled one: after every change the DAMAGE extension reports,
//                the window is grabbed; the settled picture is the grab taken once
//                nothing has changed for a while
//   grabs=       how many pictures were grabbed (the first and the settled one too)
//   private_kib= memory of its own once settled (Private_Clean + Private_Dirty)
//   rest_cpu_ms= CPU time in 2 s of rest after settling, all threads
//   rest_wakeups= voluntary context switches in those 2 s, all threads
//   peak_kib=    peak resident memory (VmHWM), read just before it is ended
// Its window is the first top-level window it maps (the one a window manager
// reparents). The program is ended with SIGTERM. A failure prints the reason on
// stderr and exits with 1.

#include "ProcessFigures.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using zimbalo::bench::ActivityOf;
using zimbalo::bench::PeakKib;
using zimbalo::bench::PrivateKib;
using zimbalo::bench::ProcessActivity;

// How long the window must stay unchanged to count as settled, and the longest
// wait for anything.
constexpr auto kQuiet = std::chrono::milliseconds(700);
constexpr auto kGiveUp = std::chrono::seconds(15);
constexpr auto kRest = std::chrono::seconds(2);

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

double MsSince(Clock::time_point start, Clock::time_point then)
{
    return std::chrono::duration<double, std::milli>(then - start).count();
}

// A grab's pixels as a 64-bit FNV-1a hash: equal grabs are equal pictures.
std::uint64_t HashOf(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

struct Grab {
    Clock::time_point at;
    std::uint64_t hash = 0;
};

class Probe {
public:
    explicit Probe(xcb_connection_t* connection)
        : connection_(connection),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    {
    }

    bool Run(char** program);

private:
    bool HasWindowManager();
    bool WaitForMap(Clock::time_point deadline);
    void Follow(xcb_window_t window);
    bool WaitUntilSettled(Clock::time_point deadline);
    // The next event, or null once `deadline` passes.
    Reply<xcb_generic_event_t> NextEvent(Clock::time_point deadline);
    void TakeGrab();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    pid_t pid_ = -1;
    Clock::time_point start_;
    Clock::time_point mapped_;
    bool managed_ = false;
    std::map<xcb_window_t, xcb_window_t> frames_; // frame -> the window it holds
    xcb_window_t window_ = XCB_NONE;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::uint8_t damageEvent_ = 0;
    xcb_damage_damage_t damage_ = XCB_NONE;
    std::vector<Grab> grabs_;
    long privateKib_ = -1;
};

bool Probe::HasWindowManager()
{
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_NONE) {
        return false;
    }
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!property || xcb_get_property_value_length(property.get()) != 4) {
        return false;
    }
    // A window manager that has gone leaves the property behind, naming no window.
    const xcb_window_t check = *static_cast<xcb_window_t*>(xcb_get_property_value(property.get()));
    Reply<xcb_get_geometry_reply_t> exists(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, check), nullptr),
        &std::free);
    return exists != nullptr;
}

Reply<xcb_generic_event_t> Probe::NextEvent(Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            return {event, &std::free};
        }
        if (xcb_connection_has_error(connection_) != 0) {
            return {nullptr, &std::free};
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            return {nullptr, &std::free};
        }
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        poll(&fd, 1, static_cast<int>(ms));
    }
}

void Probe::Follow(xcb_window_t window)
{
    window_ = window;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    damage_ = xcb_generate_id(connection_);
    xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
        &std::free);
    if (geometry) {
        width_ = geometry->width;
        height_ = geometry->height;
    }
    xcb_flush(connection_);
}

bool Probe::WaitForMap(Clock::time_point deadline)
{
    while (auto event = NextEvent(deadline)) {
        switch (event->response_type & 0x7F) {
        case XCB_REPARENT_NOTIFY: {
            // The window manager takes the program's window into a frame of its own.
            const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event.get());
            if (managed_ && reparent->parent != root_ && window_ == XCB_NONE) {
                frames_[reparent->parent] = reparent->window;
                Follow(reparent->window);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (managed_ ? frames_.count(map->window) != 0 : map->override_redirect == 0) {
                mapped_ = Clock::now();
                if (!managed_) {
                    Follow(map->window);
                }
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return false;
}

void Probe::TakeGrab()
{
    // Changes waiting to be reported are taken into this grab.
    xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0,
                                          width_, height_, ~0u),
                            nullptr),
        &std::free);
    if (image) {
        grabs_.push_back({Clock::now(), HashOf(xcb_get_image_data(image.get()),
                                               static_cast<std::size_t>(
                                                   xcb_get_image_data_length(image.get())))});
    }
}

bool Probe::WaitUntilSettled(Clock::time_point deadline)
{
    TakeGrab();
    auto quietUntil = Clock::now() + kQuiet;
    for (;;) {
        auto event = NextEvent(std::min(quietUntil, deadline));
        if (!event) {
            return Clock::now() < deadline;
        }
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
            TakeGrab();
            quietUntil = Clock::now() + kQuiet;
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event.get());
            if (configure->window == window_) {
                width_ = configure->width;
                height_ = configure->height;
            }
        } else if (type == XCB_DESTROY_NOTIFY || type == XCB_UNMAP_NOTIFY) {
            const auto* gone = reinterpret_cast<xcb_unmap_notify_event_t*>(event.get());
            if (gone->window == window_) {
                std::fprintf(stderr, "startup-probe: the window went away before settling\n");
                return false;
            }
        }
    }
}

bool Probe::Run(char** program)
{
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "startup-probe: the X server has no DAMAGE extension\n");
        return false;
    }
    damageEvent_ = damage->first_event;
    Reply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                       nullptr),
        &std::free);
    managed_ = HasWindowManager();
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has both requests before the program starts.
    Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr),
        &std::free);

    start_ = Clock::now();
    if (posix_spawn(&pid_, program[0], nullptr, nullptr, program, environ) != 0) {
        std::fprintf(stderr, "startup-probe: cannot start %s\n", program[0]);
        return false;
    }
    const Clock::time_point deadline = start_ + kGiveUp;
    bool settled = false;
    if (!WaitForMap(deadline)) {
        std::fprintf(stderr, "startup-probe: %s mapped no window\n", program[0]);
    } else {
        settled = WaitUntilSettled(deadline);
    }
    ProcessActivity rest;
    if (settled) {
        TakeGrab(); // the settled picture
        privateKib_ = PrivateKib(pid_);
        const ProcessActivity before = ActivityOf(pid_);
        std::this_thread::sleep_for(kRest);
        const ProcessActivity after = ActivityOf(pid_);
        rest = {after.cpuMs - before.cpuMs, after.wakeups - before.wakeups};
    }
    const long peak = PeakKib(pid_);
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    if (!settled) {
        return false;
    }
    // The first grab equal to the settled one.
    const std::uint64_t last = grabs_.back().hash;
    Clock::time_point frame = grabs_.back().at;
    for (const Grab& grab : grabs_) {
        if (grab.hash == last) {
            frame = grab.at;
            break;
        }
    }
    std::printf("map_ms=%.1f frame_ms=%.1f grabs=%zu private_kib=%ld rest_cpu_ms=%.0f "
                "rest_wakeups=%ld peak_kib=%ld\n",
                MsSince(start_, mapped_), MsSince(start_, frame), grabs_.size(), privateKib_,
                rest.cpuMs, rest.wakeups, peak);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 1;
    }
    const bool done = Probe(connection).Run(argv + 1);
    xcb_disconnect(connection);
    return done ? 0 : 1;
}
