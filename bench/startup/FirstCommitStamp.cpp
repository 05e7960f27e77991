// A preload for wayland-startup-probe: it stands between a Wayland client and
// libwayland-client's one way out for requests (every generated request ends in
// wl_proxy_marshal_array_flags) and tells the probe, on the descriptor named by
// ZIMBALO_STAMP_FD, when the client first commits a surface with a buffer
// attached ("frame NS", CLOCK_MONOTONIC) and, after that, each request it sends
// ("r"), from which the probe sees it settle. Before the first frame it writes
// nothing, so the cost of watching a client does not grow with the number of
// requests it sends on its way to that frame, as libwayland's own request log
// (WAYLAND_DEBUG) does.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct wl_proxy;
struct wl_interface;
union wl_argument;

namespace {

using MarshalArrayFlags = wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*,
                                        std::uint32_t, std::uint32_t, wl_argument*);
using ProxyClass = const char* (*)(wl_proxy*);

// wl_surface's requests, by their number in the protocol.
constexpr std::uint32_t kSurfaceAttach = 1;
constexpr std::uint32_t kSurfaceCommit = 6;
// Surfaces with a buffer attached and not yet committed: a client shows its
// first frame on one of its first surfaces.
constexpr int kWatched = 16;

wl_proxy* attached[kWatched];
int attachedCount = 0;
bool framed = false;
// Qt sends requests from more than one thread.
pthread_mutex_t watching = PTHREAD_MUTEX_INITIALIZER;

// libwayland-client's own function of that name. A client that loads the
// library itself, as Qt's platform plugin does, keeps it out of the global
// scope that RTLD_NEXT looks in; the library is there, the caller being it.
void* Wayland(const char* name)
{
    if (void* found = dlsym(RTLD_NEXT, name)) {
        return found;
    }
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library != nullptr ? dlsym(library, name) : nullptr;
}

// Looked up once, under the lock, at the first request: plain globals, so that
// nothing here needs the C++ run-time library in a program that has none.
MarshalArrayFlags next = nullptr;
ProxyClass proxyClass = nullptr;
int stampFd = -1;

void LookUp()
{
    if (next != nullptr) {
        return;
    }
    proxyClass = reinterpret_cast<ProxyClass>(Wayland("wl_proxy_get_class"));
    const char* fd = std::getenv("ZIMBALO_STAMP_FD");
    stampFd = fd != nullptr ? std::atoi(fd) : -1;
    next = reinterpret_cast<MarshalArrayFlags>(Wayland("wl_proxy_marshal_array_flags"));
}

void Tell(const char* text)
{
    if (stampFd >= 0) {
        // A lost line only makes the probe wait longer; the client goes on.
        [[maybe_unused]] const ssize_t written = write(stampFd, text, std::strlen(text));
    }
}

bool IsSurface(wl_proxy* proxy)
{
    const char* name = proxyClass != nullptr ? proxyClass(proxy) : nullptr;
    return name != nullptr && std::strcmp(name, "wl_surface") == 0;
}

// Whether this request is the first commit of a surface with a buffer; notes
// the attaches on the way. Looked at before the request goes, which may end
// the proxy.
bool IsFirstFrame(wl_proxy* proxy, std::uint32_t opcode, const wl_argument* arguments)
{
    if ((opcode != kSurfaceAttach && opcode != kSurfaceCommit) || !IsSurface(proxy)) {
        return false;
    }
    if (opcode == kSurfaceAttach) {
        // The buffer is the first argument; a null one detaches.
        const void* buffer = nullptr;
        std::memcpy(&buffer, arguments, sizeof buffer);
        if (buffer != nullptr && attachedCount < kWatched) {
            attached[attachedCount++] = proxy;
        }
        return false;
    }
    for (int i = 0; i < attachedCount; ++i) {
        if (attached[i] == proxy) {
            return true;
        }
    }
    return false;
}

void TellFrame()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    std::snprintf(line, sizeof line, "frame %lld\n",
                  static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    Tell(line);
}

} // namespace

extern "C" __attribute__((visibility("default"))) wl_proxy*
wl_proxy_marshal_array_flags(wl_proxy* proxy, std::uint32_t opcode, const wl_interface* interface,
                             std::uint32_t version, std::uint32_t flags, wl_argument* arguments)
{
    pthread_mutex_lock(&watching);
    LookUp();
    const bool wasFramed = framed;
    const bool firstFrame = !wasFramed && IsFirstFrame(proxy, opcode, arguments);
    if (firstFrame) {
        framed = true;
    }
    pthread_mutex_unlock(&watching);
    wl_proxy* made = next(proxy, opcode, interface, version, flags, arguments);
    if (firstFrame) {
        TellFrame();
    } else if (wasFramed) {
        Tell("r\n");
    }
    return made;
}
