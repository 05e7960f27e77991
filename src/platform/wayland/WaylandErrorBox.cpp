/*
 * Shows a message in a toplevel of its own and keeps the caller waiting until it is answered. The
 * constructor lays the box out, fixes its size and commits once with no buffer; painting waits for
 * the configure that follows. Run then repeats the caller's turn, in which Handle turns input into
 * a new button look or an answer, and PaintPending draws the look if it changed. The flags dirty_,
 * configured_ and answered_ link these steps, so no handler draws by itself.
 */
#include "platform/wayland/WaylandErrorBox.h"

#include "platform/wayland/WaylandWindow.h"
#include "platform/wayland/XdgListeners.h"

#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>

#include <cmath>
#include <cstring>

namespace zimbalo {

namespace {

// Keysyms as WaylandKeyboard::Keysym returns them, not the kernel's key codes; Key compares
// against them.
constexpr std::uint32_t kReturn = 0xFF0D;
constexpr std::uint32_t kKeypadEnter = 0xFF8D;
constexpr std::uint32_t kEscape = 0xFF1B;
constexpr std::uint32_t kSpace = 0x0020;

// Measures with the same MessageFace that PaintPending draws with, so that the lines broken here
// fit when painted.
ErrorBoxLayout LayOut(std::string_view caption, std::string_view text, Size screen,
                      DisplayScale scale)
{
    const GlyphFace& face = MessageFace(scale);
    const ErrorBoxMetrics metrics = ErrorBoxMetrics::At(scale, face.Ascent() + face.Descent());
    // Room beside the caption in a title bar, where the compositor draws one.
    const int titleBarExtras = scale.ToScreen(96);
    const TextWidth width = [&face](std::string_view run) { return RunWidth(face, run); };
    return LayOutErrorBox(text, width, RunWidth(face, caption) + titleBarExtras, screen, metrics);
}

} // namespace

WaylandErrorBox::WaylandErrorBox(WaylandConnection& connection, xdg_toplevel* owner,
                                 std::string_view caption, std::string_view text,
                                 DisplayScale scale)
    : connection_(connection),
      scale_(scale),
      layout_(LayOut(caption, text, connection.ScreenSize(), scale))
{
    surface_ = wl_compositor_create_surface(connection_.Compositor());
    const bool viewport = connection_.Viewporter() != nullptr && !scale_.IsOne();
    const int whole = std::max(1, scale_.Quarters() / 4);
    // The layout is in screen pixels, logical_ in surface units. With a viewport at ratio 1.5, a
    // box 301 pixels wide gets ceil(200.67) = 201 units, and the buffer keeps its 301 pixels.
    if (viewport) {
        viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
        logical_ = {static_cast<int>(std::ceil(layout_.box.width / scale_.Ratio())),
                    static_cast<int>(std::ceil(layout_.box.height / scale_.Ratio()))};
        wp_viewport_set_destination(viewport_, logical_.width, logical_.height);
    } else {
        // A buffer of a whole number of the scale's pixels each way, as the
        // compositor needs: the box grows by what is missing, in its grey.
        layout_.box = {(layout_.box.width + whole - 1) / whole * whole,
                       (layout_.box.height + whole - 1) / whole * whole};
        // Divides evenly after the rounding above: at whole = 2, a width of 301 becomes 302 and
        // gives 151 units.
        logical_ = {layout_.box.width / whole, layout_.box.height / whole};
        wl_surface_set_buffer_scale(surface_, whole);
    }
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.WmBase(), surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListenerOf<WaylandErrorBox>, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kXdgToplevelListenerOf<WaylandErrorBox>, this);
    if (owner != nullptr) {
        xdg_toplevel_set_parent(toplevel_, owner);
    }
    const std::string title(caption);
    xdg_toplevel_set_title(toplevel_, title.c_str());
    xdg_toplevel_set_app_id(toplevel_, kWaylandAppId);
    // Equal minimum and maximum sizes ask the compositor to keep the box from being resized;
    // layout and buffer are made for this one size.
    xdg_toplevel_set_min_size(toplevel_, logical_.width, logical_.height);
    xdg_toplevel_set_max_size(toplevel_, logical_.width, logical_.height);
    if (connection_.Decorations() != nullptr) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(),
                                                                         toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // xdg-shell wants a first commit without a buffer, which the compositor answers with a
    // configure. Attaching a buffer before acknowledging that one is a protocol error, hence
    // configured_.
    wl_surface_commit(surface_);
    wl_display_flush(connection_.Display());
}

WaylandErrorBox::~WaylandErrorBox()
{
    if (decoration_ != nullptr) {
        zxdg_toplevel_decoration_v1_destroy(decoration_);
    }
    // The protocol sets this order: the decoration goes before its toplevel, the toplevel before
    // its xdg_surface, and that before the wl_surface.
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
    if (viewport_ != nullptr) {
        wp_viewport_destroy(viewport_);
    }
    wl_surface_destroy(surface_);
    buffer_.reset();
    wl_display_flush(connection_.Display());
}

// Ends only through answered_, so `turn` has to dispatch events and hand the queued input to
// Handle, and call PaintPending for the box to appear.
void WaylandErrorBox::Run(const std::function<void()>& turn)
{
    while (!answered_) {
        turn();
    }
}

// Later configures are only acknowledged: the size is fixed, so they need no new drawing. The
// first picture comes from dirty_ starting out true.
void WaylandErrorBox::Configured(std::uint32_t serial)
{
    xdg_surface_ack_configure(xdgSurface_, serial);
    configured_ = true;
}

void WaylandErrorBox::PaintPending()
{
    if (!configured_ || !dirty_ || answered_) {
        return;
    }
    if (!buffer_) {
        buffer_ = ShmBuffer::Create(connection_.Shm(), layout_.box);
        // dirty_ is still set here, so the next call tries again to get a buffer.
        if (!buffer_) {
            return;
        }
    }
    if (buffer_->busy) {
        return; // drawn again once the compositor has let go of it
    }
    dirty_ = false;
    const Picture picture = PaintErrorBox(layout_, MessageFace(scale_), look_);
    Picture& pixels = buffer_->Pixels();
    const Rect cut = picture.Bounds().Intersected(pixels.Bounds());
    for (int y = 0; y < pixels.Height(); ++y) {
        Rgb* row = pixels.MutableRow(y);
        for (int x = 0; x < pixels.Width(); ++x) {
            // The test on `cut` comes first so that Row is not read beyond the picture; what the
            // buffer has in excess becomes grey.
            row[x] = (y < cut.Bottom() && x < cut.Right() ? picture.Row(y)[x] : kDialogGrey) |
                     0xFF000000u;
        }
    }
    wl_surface_attach(surface_, buffer_->Buffer(), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, pixels.Width(), pixels.Height());
    wl_surface_commit(surface_);
    // From the commit on the compositor may read these pixels, so they must not be written until
    // it releases the buffer.
    buffer_->busy = true;
    wl_display_flush(connection_.Display());
}

// `allowed` is ignored because the box itself is what holds back the other windows' input. Leave
// changes nothing, so a press begun on the button stays tracked.
void WaylandErrorBox::Handle(const WaylandInput& input, bool /*allowed*/)
{
    switch (input.kind) {
    case InputKind::Key:
        Key(input);
        break;
    case InputKind::Enter:
    case InputKind::Motion:
    case InputKind::Button:
        Pointer(input);
        break;
    case InputKind::Close:
        answered_ = true;
        break;
    default:
        break;
    }
}

void WaylandErrorBox::Key(const WaylandInput& input)
{
    switch (input.keysym) {
    case kReturn:
    case kKeypadEnter:
    case kEscape:
        // The `||` keeps the answer when the key's release follows its press; `pressed` alone
        // would set it back to false.
        answered_ = answered_ || input.pressed;
        break;
    case kSpace:
        if (input.pressed) {
            spaceDown_ = true;
            Show({true, look_.focused});
        } else if (spaceDown_) {
            answered_ = true;
        }
        break;
    default:
        break;
    }
}

Point WaylandErrorBox::BoxPoint(double x, double y) const
{
    const double ratio = viewport_ != nullptr ? scale_.Ratio() : std::max(1, scale_.Quarters() / 4);
    return {static_cast<int>(std::floor(x * ratio)), static_cast<int>(std::floor(y * ratio))};
}

void WaylandErrorBox::Pointer(const WaylandInput& input)
{
    const bool over = layout_.button.Contains(BoxPoint(input.x, input.y));
    if (input.kind == InputKind::Enter) {
        // Wayland leaves the cursor's image to the client at each enter, and takes it only with
        // that enter's serial.
        connection_.SetCursor(input.serial, false, std::max(1, scale_.Quarters() / 4));
        return;
    }
    if (input.kind == InputKind::Motion) {
        // Without a held button, motion changes nothing. With one, the button shows pressed only
        // while the pointer is over it.
        if (tracking_) {
            Show({over, look_.focused});
        }
        return;
    }
    if (input.button != BTN_LEFT) {
        return;
    }
    if (input.pressed && over) {
        tracking_ = true;
        Show({true, look_.focused});
    } else if (!input.pressed && tracking_) {
        tracking_ = false;
        answered_ = over;
        Show({false, look_.focused});
    }
}

// Only a real change sets dirty_, so a drag within the button causes no commits.
void WaylandErrorBox::Show(ErrorBoxButtonLook look)
{
    if (look.pressed != look_.pressed || look.focused != look_.focused) {
        look_ = look;
        dirty_ = true;
    }
}

} // namespace zimbalo
