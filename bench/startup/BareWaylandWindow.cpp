// The floor of the start-up figures on Wayland: a bare xdg-shell window of our
// own showing our picture (the 32-bit skin bitmap named on the command line,
// its key colour transparent) in one wl_shm buffer, doing nothing else: no
// toolkit, no input, no decorations asked for.
//   zimbalo-bare-wayland-window BITMAP

#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Carries what the callbacks learn back to main, which passes its address as the listeners' data.
// Global fills in the three pointers during the first round trip, and one still null afterwards
// makes main give up. Configure sets the flag that main waits for before it attaches the picture.
struct State {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* base = nullptr;
    bool configured = false;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/)
{
    auto* state = static_cast<State*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        // Version 4 is the first whose surfaces accept wl_surface_damage_buffer, which main calls.
        state->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        state->base =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    }
}

// Withdrawn globals are ignored, but the entry must exist: libwayland aborts on an event whose
// listener function is null.
void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistry = {.global = Global, .global_remove = GlobalRemove};

// A compositor may treat a client that leaves pings unanswered as hung. This runs inside main's
// dispatch loops.
void Ping(void* /*data*/, xdg_wm_base* base, std::uint32_t serial)
{
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kBase = {.ping = Ping};

// xdg-shell wants the configure acknowledged before the commit that answers it, so the
// acknowledgement goes out before main's wait ends.
void Configure(void* data, xdg_surface* surface, std::uint32_t serial)
{
    xdg_surface_ack_configure(surface, serial);
    static_cast<State*>(data)->configured = true;
}

const xdg_surface_listener kSurface = {.configure = Configure};

// Starts from the highest byte, so 20 00 00 00 (hex) gives 32. The cast to unsigned keeps a char
// of 0x80 or more from spreading its sign over the other bytes. The caller ensures that four bytes
// exist at the offset.
std::uint32_t Le32(const std::vector<char>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 1;
    }
    // Read whole, at once: the floor reads its picture as fast as it can.
    std::vector<char> bmp;
    if (FILE* file = std::fopen(argv[1], "rb")) {
        std::fseek(file, 0, SEEK_END);
        bmp.resize(static_cast<std::size_t>(std::max(0L, std::ftell(file))));
        std::fseek(file, 0, SEEK_SET);
        // Shrinks to what was really read, so a short read meets the size checks below.
        bmp.resize(std::fread(bmp.data(), 1, bmp.size(), file));
        std::fclose(file);
    }
    // 54 bytes are the file header (14) and the info header (40). The bit depth is a 16-bit field,
    // hence the mask.
    if (bmp.size() < 54 || (Le32(bmp, 28) & 0xFFFF) != 32) {
        return 1;
    }
    const auto width = static_cast<int>(Le32(bmp, 18));
    const auto height = static_cast<std::int32_t>(Le32(bmp, 22));
    // A negative height marks a bitmap stored top row first.
    const int rows = height < 0 ? -height : height;
    const std::size_t offset = Le32(bmp, 10);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4;
    if (width <= 0 || offset + bytes > bmp.size()) {
        return 1;
    }

    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return 1;
    }
    State state;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &state);
    wl_display_roundtrip(display);
    if (state.compositor == nullptr || state.shm == nullptr || state.base == nullptr) {
        return 1;
    }
    xdg_wm_base_add_listener(state.base, &kBase, &state);
    wl_surface* surface = wl_compositor_create_surface(state.compositor);
    xdg_surface* shell = xdg_wm_base_get_xdg_surface(state.base, surface);
    xdg_surface_add_listener(shell, &kSurface, &state);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell);
    xdg_toplevel_set_title(toplevel, "Bare Wayland");
    // This commit without a buffer asks for the first configure; attaching a buffer before that is
    // a protocol error.
    wl_surface_commit(surface);

    const int fd = memfd_create("bare", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        return 1;
    }
    auto* pixels = static_cast<std::uint32_t*>(
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < rows; ++y) {
        // Bottom-up files are flipped: with 561 rows, y = 0 reads row 560.
        const int from = height < 0 ? y : rows - 1 - y;
        std::memcpy(row.data(),
                    bmp.data() + offset + static_cast<std::size_t>(from) * row.size() * 4,
                    row.size() * 4); // little-endian BGRA words are ARGB8888's
        std::uint32_t* to = pixels + static_cast<std::size_t>(y) * row.size();
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The file's top byte is dropped, so opacity depends on the key colour alone:
            // 0x00DD3086 becomes 0, 0x00123456 becomes 0xFF123456. Colours are premultiplied in
            // this format, so a transparent pixel is zero throughout.
            const std::uint32_t pixel = row[x] & 0xFFFFFFu;
            to[x] = pixel == 0xDD3086u ? 0 : pixel | 0xFF000000u;
        }
    }
    wl_shm_pool* pool = wl_shm_create_pool(state.shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, rows, width * 4, WL_SHM_FORMAT_ARGB8888);
    while (!state.configured && wl_display_dispatch(display) >= 0) {
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, rows);
    wl_surface_commit(surface);
    // Keeps the window up and pings answered until the connection fails.
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
