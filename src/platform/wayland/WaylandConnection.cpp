/*
 * Holds the program's connection to the Wayland compositor and the global objects bound on it. The
 * registry's events reach Global, which binds what is of use, and GlobalRemoved, which forgets
 * outputs; the output events fill in the sizes and scales that the queries here read. Events
 * arrive only inside Dispatch and Roundtrip, and a failure in either ends the program through
 * Fail. Input waits in a queue between Queue and TakeInput, and SetCursor draws the pointer from
 * the desktop's cursor theme.
 */
#include "platform/wayland/WaylandConnection.h"

#include "platform/wayland/WaylandOnDemand.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-cursor.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace zimbalo {

namespace {

// The answer must carry the ping's own serial. It is given only while events are dispatched, so a
// long pause in dispatching can make the compositor take the program for hung.
void Ping(void* /*data*/, xdg_wm_base* base, std::uint32_t serial)
{
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kWmBaseListener = {.ping = Ping};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version)
{
    static_cast<WaylandConnection*>(data)->Global(registry, name, interface, version);
}

void OnGlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name)
{
    static_cast<WaylandConnection*>(data)->GlobalRemoved(name);
}

const wl_registry_listener kRegistryListener = {.global = OnGlobal,
                                                .global_remove = OnGlobalRemove};

// Null when the output is not in the list, which the handlers below must allow for.
WaylandOutput* OutputData(void* data, wl_output* output)
{
    return static_cast<WaylandConnection*>(data)->OutputOf(output);
}

// Nothing here is needed, but the listener must still have a function for it: libwayland aborts
// when an event arrives whose entry is null.
void OutputGeometry(void* /*data*/, wl_output* /*output*/, std::int32_t /*x*/, std::int32_t /*y*/,
                    std::int32_t /*width*/, std::int32_t /*height*/, std::int32_t /*subpixel*/,
                    const char* /*make*/, const char* /*model*/, std::int32_t /*transform*/)
{
}

// An output may announce several modes; only the one flagged as current gives its size.
void OutputMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t /*refresh*/)
{
    WaylandOutput* known = OutputData(data, output);
    if (known != nullptr && (flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        known->size = {width, height};
    }
}

void OutputDone(void* /*data*/, wl_output* /*output*/) {}

void OutputScale(void* data, wl_output* output, std::int32_t factor)
{
    if (WaylandOutput* known = OutputData(data, output)) {
        known->scale = std::max(1, factor);
    }
}

void OutputText(void* /*data*/, wl_output* /*output*/, const char* /*text*/) {}

const wl_output_listener kOutputListener = {.geometry = OutputGeometry,
                                            .mode = OutputMode,
                                            .done = OutputDone,
                                            .scale = OutputScale,
                                            .name = OutputText,
                                            .description = OutputText};

// Themes differ in what they call the same cursor, so SetCursor tries these in order and takes the
// first the theme has.
constexpr std::array<const char*, 3> kHandCursors = {"pointer", "hand2", "hand1"};
constexpr std::array<const char*, 2> kArrowCursors = {"default", "left_ptr"};

// Binding a version above the one offered is a protocol error, hence the smaller of the two:
// offered 6 and wanted 4 binds 4, offered 1 and wanted 2 binds 1.
template <typename Interface>
Interface* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
                std::uint32_t offered, std::uint32_t wanted)
{
    return static_cast<Interface*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

template <typename Proxy>
void DestroyIfAny(Proxy* proxy, void (*destroy)(Proxy*))
{
    if (proxy != nullptr) {
        destroy(proxy);
    }
}

} // namespace

WaylandConnection::WaylandConnection(wl_display* display) : display_(display)
{
    // The listeners keep `this` as their data, so the connection must stay at its address as long
    // as they can be called. Global runs within the first round trip and its binds are only
    // requests then; the events of the new objects come with the second.
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    Roundtrip(); // the globals
    Roundtrip(); // what they tell at once: the outputs' scales, the seat's devices
}

WaylandConnection::~WaylandConnection()
{
    if (cursorSurface_ != nullptr) {
        wl_surface_destroy(cursorSurface_);
    }
    // A theme exists only if SetCursor found the cursor library, so this call needs no check of
    // its own.
    if (cursorTheme_ != nullptr) {
        wl_cursor_theme_destroy(cursorTheme_);
    }
    if (pointer_ != nullptr) {
        wl_pointer_release(pointer_);
    }
    if (keyboard_ != nullptr) {
        wl_keyboard_release(keyboard_);
    }
    for (const WaylandOutput& output : outputs_) {
        wl_output_destroy(output.output);
    }
    DestroyIfAny(activation_, xdg_activation_v1_destroy);
    DestroyIfAny(viewporter_, wp_viewporter_destroy);
    DestroyIfAny(fractionalScale_, wp_fractional_scale_manager_v1_destroy);
    DestroyIfAny(decorations_, zxdg_decoration_manager_v1_destroy);
    DestroyIfAny(seat_, wl_seat_destroy);
    DestroyIfAny(wmBase_, xdg_wm_base_destroy);
    DestroyIfAny(shm_, wl_shm_destroy);
    DestroyIfAny(compositor_, wl_compositor_destroy);
    DestroyIfAny(registry_, wl_registry_destroy);
    // Last, since every proxy destroyed above belongs to this display.
    wl_display_disconnect(display_);
}

// Names the first required global that was not bound, or gives an empty string when all three are
// there. Decorations, fractional scale, viewporter and activation are not asked for, so users of
// those must allow for null.
std::string WaylandConnection::Missing() const
{
    if (compositor_ == nullptr) {
        return "wl_compositor 4";
    }
    if (shm_ == nullptr) {
        return "wl_shm";
    }
    if (wmBase_ == nullptr) {
        return "xdg_wm_base (xdg-shell)";
    }
    return "";
}

void WaylandConnection::Global(wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version)
{
    const std::string_view which(interface);
    // Surfaces take their version from the compositor object, and wl_surface_damage_buffer, which
    // SetCursor calls, came with version 4. An older compositor object is left unbound, and
    // Missing then reports it.
    if (which == wl_compositor_interface.name && version >= 4) {
        compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (which == wl_shm_interface.name) {
        shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (which == xdg_wm_base_interface.name) {
        wmBase_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
    } else if (which == wl_seat_interface.name && seat_ == nullptr) {
        // Only the first seat is taken; further ones fall through the remaining tests and are
        // ignored.
        seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
        AddSeatListener(seat_, *this);
    } else if (which == wl_output_interface.name) {
        auto* output = Bind<wl_output>(registry, name, wl_output_interface, version, 2);
        // Starts at scale 1 with an empty size. The scale event exists from version 2 on, so an
        // output offered at version 1 keeps the 1.
        outputs_.push_back({output, name, 1, {}});
        wl_output_add_listener(output, &kOutputListener, this);
    } else if (which == zxdg_decoration_manager_v1_interface.name) {
        decorations_ = Bind<zxdg_decoration_manager_v1>(
            registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (which == wp_fractional_scale_manager_v1_interface.name) {
        fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (which == wp_viewporter_interface.name) {
        viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (which == xdg_activation_v1_interface.name) {
        activation_ =
            Bind<xdg_activation_v1>(registry, name, xdg_activation_v1_interface, version, 1);
    }
}

void WaylandConnection::GlobalRemoved(std::uint32_t name)
{
    // `name` is the registry's number for the global, not its interface. A number that belongs to
    // no output is ignored. Once erased, a pointer that OutputOf gave for this output must not be
    // used.
    const auto gone =
        std::find_if(outputs_.begin(), outputs_.end(),
                     [name](const WaylandOutput& output) { return output.name == name; });
    if (gone != outputs_.end()) {
        wl_output_destroy(gone->output);
        outputs_.erase(gone);
    }
}

WaylandOutput* WaylandConnection::OutputOf(const wl_output* output)
{
    for (WaylandOutput& known : outputs_) {
        if (known.output == output) {
            return &known;
        }
    }
    return nullptr;
}

int WaylandConnection::OutputScale(const wl_output* output) const
{
    for (const WaylandOutput& known : outputs_) {
        if (known.output == output) {
            return known.scale;
        }
    }
    // An output not known, or already removed, counts as unscaled.
    return 1;
}

int WaylandConnection::LargestOutputScale() const
{
    int scale = 1;
    for (const WaylandOutput& output : outputs_) {
        scale = std::max(scale, output.scale);
    }
    return scale;
}

Size WaylandConnection::ScreenSize() const
{
    // The mode's size is in the output's own pixels and is not divided by its scale: 3840 by 2160
    // at scale 2 is returned as it stands. Without an output, or before its mode is known, the
    // fixed size below serves.
    if (!outputs_.empty() && !outputs_.front().size.IsEmpty()) {
        return outputs_.front().size;
    }
    return {1920, 1080};
}

void WaylandConnection::Dispatch()
{
    // Waits until there are events if none are queued, and runs their handlers before it returns.
    if (wl_display_dispatch(display_) < 0) {
        Fail();
    }
}

void WaylandConnection::Roundtrip()
{
    if (wl_display_roundtrip(display_) < 0) {
        Fail();
    }
}

void WaylandConnection::Fail() const
{
    // An error on the display is final: the connection cannot be used again. So this ends the
    // process, and Dispatch and Roundtrip return only while the connection works.
    const int error = wl_display_get_error(display_);
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        std::fprintf(stderr,
                     "zimbalo: the Wayland compositor reported a protocol error %u on %s@%u\n",
                     code, interface != nullptr ? interface->name : "an object", id);
    } else {
        // strerror(0) would describe a success, so an unset error is reported as a broken pipe.
        std::fprintf(stderr, "zimbalo: the connection to the Wayland compositor was lost: %s\n",
                     std::strerror(error != 0 ? error : EPIPE));
    }
    std::exit(1);
}

void WaylandConnection::Queue(const WaylandInput& input)
{
    input_.push_back(input);
}

WaylandInput WaylandConnection::TakeInput()
{
    // The queue must not be empty: front and pop_front have no meaning on an empty one.
    WaylandInput input = input_.front();
    input_.pop_front();
    return input;
}

void WaylandConnection::SetPointer(wl_pointer* pointer)
{
    // The destructor releases the device held last. One replaced here is not released, so that is
    // up to the caller. Null means there is no pointer, and SetCursor then does nothing.
    pointer_ = pointer;
}

void WaylandConnection::SetKeyboardDevice(wl_keyboard* keyboard)
{
    keyboard_ = keyboard;
}

void WaylandConnection::SetCursor(std::uint32_t serial, bool hand, int scale)
{
    // The library check must come before the first wl_cursor call below. `serial` has to be that
    // of the pointer's latest enter event, or the compositor ignores the request.
    if (pointer_ == nullptr || !HaveCursorLibrary()) {
        return;
    }
    // The theme's own size at the window's scale, as the desktop sets it.
    if (cursorTheme_ == nullptr || cursorScale_ != scale) {
        if (cursorTheme_ != nullptr) {
            wl_cursor_theme_destroy(cursorTheme_);
        }
        const char* sizeText = std::getenv("XCURSOR_SIZE");
        // atoi gives 0 for text that is no number, so such a value, like a negative one, falls
        // back to 24. At scale 2 the theme is then loaded at 48 pixels.
        const int size = sizeText != nullptr && std::atoi(sizeText) > 0 ? std::atoi(sizeText) : 24;
        cursorTheme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, shm_);
        cursorScale_ = scale;
    }
    // The theme stays null after a failed load, so the next call tries again.
    if (cursorTheme_ == nullptr) {
        return;
    }
    wl_cursor* cursor = nullptr;
    const std::span<const char* const> names = hand ? std::span<const char* const>(kHandCursors)
                                                    : std::span<const char* const>(kArrowCursors);
    for (const char* name : names) {
        cursor = wl_cursor_theme_get_cursor(cursorTheme_, name);
        if (cursor != nullptr) {
            break;
        }
    }
    if (cursor == nullptr || cursor->image_count == 0) {
        return;
    }
    // Only the first image is shown: an animated cursor stands still.
    wl_cursor_image* image = cursor->images[0];
    // The buffer belongs to the theme and must not be destroyed here.
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    // One surface serves all cursors and is made at the first need.
    if (cursorSurface_ == nullptr) {
        cursorSurface_ = wl_compositor_create_surface(compositor_);
    }
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, buffer, 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    // The hotspot is given in the image's pixels but wanted in surface units: 8 at scale 2 becomes
    // 4.
    wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                          static_cast<std::int32_t>(image->hotspot_x) / scale,
                          static_cast<std::int32_t>(image->hotspot_y) / scale);
}

} // namespace zimbalo
