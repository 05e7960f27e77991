/*
 * Keeps one surface and its toplevel role in step with the form's title, size, shape and scale.
 * The surface lasts as long as the window, while the role is made at construction, dropped by
 * Close and made again by the next Show. Changes are sent as pending surface state, and Invalidate
 * or commitPending_ marks that a commit is due. The compositor's callbacks only record what they
 * hear or queue it; WantedScale works the scale out from those records and SetScale takes it on.
 */
#include "platform/wayland/WaylandWindow.h"

#include "platform/wayland/WaylandPlatform.h"
#include "platform/wayland/XdgListeners.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cmath>

namespace zimbalo {

namespace {

// The listeners are registered with the window itself as their data, which this turns back.
WaylandWindow& Of(void* data)
{
    return *static_cast<WaylandWindow*>(data);
}

void SurfaceEnter(void* data, wl_surface* /*surface*/, wl_output* output)
{
    Of(data).OutputEntered(output, true);
}

void SurfaceLeave(void* data, wl_surface* /*surface*/, wl_output* output)
{
    Of(data).OutputEntered(output, false);
}

const wl_surface_listener kSurfaceListener = {.enter = SurfaceEnter, .leave = SurfaceLeave};

void Preferred(void* data, wp_fractional_scale_v1* /*scale*/, std::uint32_t scale120)
{
    Of(data).PreferredScale(scale120);
}

const wp_fractional_scale_v1_listener kFractionalListener = {.preferred_scale = Preferred};

} // namespace

// The scale is settled before MakeToplevel, whose commit carries it. Registering with the platform
// comes last, so that input and painting reach only a finished window.
WaylandWindow::WaylandWindow(WaylandPlatform& platform, WindowEvents& events)
    : platform_(platform), connection_(platform.Connection()), events_(events)
{
    surface_ = wl_compositor_create_surface(connection_.Compositor());
    wl_surface_add_listener(surface_, &kSurfaceListener, this);
    // Both are needed: a fractional scale gives a buffer whose size is no whole multiple of the
    // window's, and only a viewport can map it back.
    if (connection_.FractionalScale() != nullptr && connection_.Viewporter() != nullptr) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
            connection_.FractionalScale(), surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
        viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
    }
    scale_ = WantedScale();
    ApplySurfaceScale();
    MakeToplevel();
    platform_.Add(*this);
}

// Leaves the platform's list first, so no input or painting arrives during the teardown. Close
// then drops the role, which xdg-shell wants gone before its wl_surface.
WaylandWindow::~WaylandWindow()
{
    platform_.Remove(*this);
    Close();
    if (viewport_ != nullptr) {
        wp_viewport_destroy(viewport_);
    }
    if (fractional_ != nullptr) {
        wp_fractional_scale_v1_destroy(fractional_);
    }
    wl_surface_destroy(surface_);
    wl_display_flush(connection_.Display());
}

void WaylandWindow::SetTitle(const std::string& title)
{
    title_ = title;
    if (toplevel_ != nullptr) {
        xdg_toplevel_set_title(toplevel_, title_.c_str());
    }
}

void WaylandWindow::SetFrameless(bool /*frameless*/)
{
    // Asked for when the toplevel is made: client-side decorations, none drawn.
}

void WaylandWindow::SetClientSize(Size size)
{
    // At least one pixel each way, since a viewport destination of zero is a protocol error that
    // would end the connection.
    size_ = {std::max(1, size.width), std::max(1, size.height)};
    if (toplevel_ != nullptr) {
        // Equal minimum and maximum make the size fixed.
        xdg_toplevel_set_min_size(toplevel_, size_.width, size_.height);
        xdg_toplevel_set_max_size(toplevel_, size_.width, size_.height);
    }
    ApplySurfaceScale();
    DropBuffers();
    Invalidate({0, 0, size_.width, size_.height});
}

// Takes the parts in window pixels: input uses them as they are, the picture's alpha gets them in
// screen pixels. No parts means no shape, so the whole window shows and takes input, and the
// result is false.
bool WaylandWindow::SetShape(std::span<const Rect> parts)
{
    inputParts_.assign(parts.begin(), parts.end());
    shapeParts_.clear();
    for (const Rect& part : parts) {
        shapeParts_.push_back(scale_.ToScreen(part));
    }
    ApplyInputRegion();
    Invalidate({0, 0, size_.width, size_.height});
    return !parts.empty();
}

// Takes parts already cut in screen pixels. They fit only the scale they were cut for, so any
// other scale, or an empty list, is refused and the present shape stays.
bool WaylandWindow::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    if (parts.empty() || scale != scale_) {
        return false;
    }
    shapeParts_.assign(parts.begin(), parts.end());
    // Input comes in window pixels: each takes it where its screen pixels show.
    inputParts_.clear();
    for (const Rect& part : parts) {
        inputParts_.push_back(scale_.Covering(part));
    }
    ApplyInputRegion();
    Invalidate({0, 0, size_.width, size_.height});
    return true;
}

void WaylandWindow::ApplyInputRegion()
{
    if (inputParts_.empty()) {
        // A null region stands for the whole surface, whereas an empty one would take no input at
        // all.
        wl_surface_set_input_region(surface_, nullptr);
    } else {
        wl_region* region = wl_compositor_create_region(connection_.Compositor());
        for (const Rect& part : inputParts_) {
            wl_region_add(region, part.left, part.top, part.width, part.height);
        }
        wl_surface_set_input_region(surface_, region);
        // The surface has copied the region, so ours can go at once.
        wl_region_destroy(region);
    }
    // The region takes effect only with the surface's next commit, which has to happen even if no
    // new picture is drawn.
    commitPending_ = true;
}

// With a viewport the buffer scale stays 1 and the destination gives the size in window pixels: at
// 1.5 a buffer of 300 by 150 shows as 200 by 100. Without one the scale is a whole number, so 8
// quarters give a buffer scale of 2.
void WaylandWindow::ApplySurfaceScale()
{
    if (viewport_ != nullptr) {
        wl_surface_set_buffer_scale(surface_, 1);
        wp_viewport_set_destination(viewport_, size_.width, size_.height);
    } else {
        wl_surface_set_buffer_scale(surface_, scale_.Quarters() / 4);
    }
}

void WaylandWindow::ShowAt(Point position)
{
    position_ = position;
    Show();
}

void WaylandWindow::ShowCentred()
{
    Show();
}

// Called by the constructor and by the first Show after Close. It repeats title, app id and size
// limits each time, because a new toplevel knows nothing of the old one's.
void WaylandWindow::MakeToplevel()
{
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.WmBase(), surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListenerOf<WaylandWindow>, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kXdgToplevelListenerOf<WaylandWindow>, this);
    if (!title_.empty()) {
        xdg_toplevel_set_title(toplevel_, title_.c_str());
    }
    xdg_toplevel_set_app_id(toplevel_, kWaylandAppId);
    xdg_toplevel_set_min_size(toplevel_, size_.width, size_.height);
    xdg_toplevel_set_max_size(toplevel_, size_.width, size_.height);
    if (connection_.Decorations() != nullptr) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(),
                                                                         toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    // The first commit has no buffer: the compositor answers with a configure,
    // which comes while the form is still being made. Nothing shows until the
    // first buffer is committed.
    wl_surface_commit(surface_);
    wl_display_flush(connection_.Display());
}

// Does nothing for a window already shown. Otherwise the whole window is marked for painting, as a
// picture is what makes it appear.
void WaylandWindow::Show()
{
    if (shown_) {
        return;
    }
    shown_ = true;
    if (toplevel_ == nullptr) {
        MakeToplevel();
    }
    Invalidate({0, 0, size_.width, size_.height});
}

// Each configure must be acknowledged before the next commit that answers it. Its size is not
// looked at, since the window's is fixed; the first one also asks for a commit.
void WaylandWindow::Configured(std::uint32_t serial)
{
    xdg_surface_ack_configure(xdgSurface_, serial);
    if (!configured_) {
        configured_ = true;
        commitPending_ = true;
    }
}

// Queued like other input, so that the form's handler runs from the platform's loop and not inside
// a libwayland callback, where it might destroy this window.
void WaylandWindow::CloseAsked()
{
    WaylandInput input;
    input.kind = InputKind::Close;
    input.surface = surface_;
    connection_.Queue(input);
}

void WaylandWindow::Minimize()
{
    if (toplevel_ != nullptr) {
        xdg_toplevel_set_minimized(toplevel_);
        wl_display_flush(connection_.Display());
    }
}

// May be called repeatedly; without a toplevel it only clears shown_. The order is the protocols':
// decoration before toplevel, toplevel before xdg_surface.
void WaylandWindow::Close()
{
    shown_ = false;
    if (toplevel_ == nullptr) {
        return;
    }
    // A new toplevel must get a configure of its own before a buffer may be attached.
    configured_ = false;
    if (decoration_ != nullptr) {
        zxdg_toplevel_decoration_v1_destroy(decoration_);
        decoration_ = nullptr;
    }
    xdg_toplevel_destroy(toplevel_);
    toplevel_ = nullptr;
    xdg_surface_destroy(xdgSurface_);
    xdgSurface_ = nullptr;
    // Takes the picture off the surface, since xdg-shell refuses a new xdg_surface for one that
    // still has a buffer.
    wl_surface_attach(surface_, nullptr, 0, 0);
    wl_surface_commit(surface_);
    DropBuffers();
    wl_display_flush(connection_.Display());
}

void WaylandWindow::SetPointer(PointerShape shape)
{
    const bool hand = shape == PointerShape::Hand;
    if (hand == hand_) {
        return;
    }
    hand_ = hand;
    // If the pointer is elsewhere, the shape is only remembered and the next Enter applies it. The
    // cursor takes whole scales: 7 quarters give 1, and 3 quarters would give 0, hence the
    // minimum.
    if (connection_.PointerFocus() == surface_) {
        connection_.SetCursor(enterSerial_, hand_, std::max(1, scale_.Quarters() / 4));
    }
}

bool WaylandWindow::BeginSystemMove(TMouseButton /*button*/)
{
    if (toplevel_ == nullptr || connection_.Seat() == nullptr) {
        return false;
    }
    // Tied to the press: the compositor starts it only while that press's
    // button is down, and ignores it after the release (a tap).
    xdg_toplevel_move(toplevel_, connection_.Seat(), pressSerial_);
    // Sent at once, because the request counts only while the button is still down.
    wl_display_flush(connection_.Display());
    return true;
}

void WaylandWindow::OutputEntered(wl_output* output, bool entered)
{
    // Removed first in both cases, so an output entered twice is listed once.
    outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
    if (entered) {
        outputs_.push_back(output);
    }
}

// The value is in 120ths, so 180 means 1.5.
void WaylandWindow::PreferredScale(std::uint32_t scale120)
{
    preferred120_ = scale120;
}

// The compositor's preferred scale wins where there is a viewport to carry it out: 150 gives 1.25.
// Otherwise it is the largest scale of the window's outputs, or of all outputs while the window is
// on none, as before it is shown, and at most 3.
DisplayScale WaylandWindow::WantedScale() const
{
    if (viewport_ != nullptr && preferred120_ != 0) {
        return DisplayScale::FromRatio(preferred120_ / 120.0);
    }
    int scale = 0;
    for (const wl_output* output : outputs_) {
        scale = std::max(scale, connection_.OutputScale(output));
    }
    if (scale == 0) {
        scale = connection_.LargestOutputScale();
    }
    return DisplayScale::FromRatio(std::min(scale, 3));
}

// The new scale must be in place before the form hears of it, because SetScreenShape refuses parts
// cut for any scale but scale_. Buffers of the old scale are dropped.
void WaylandWindow::SetScale(DisplayScale scale)
{
    scale_ = scale;
    ApplySurfaceScale();
    DropBuffers();
    events_.ScaleChanged(); // the form cuts its shape again at the new scale
    Invalidate({0, 0, size_.width, size_.height});
}

} // namespace zimbalo
