// The visual our windows use, found among the screen's, and the colours it
// needs: X11Connection::Visual.
#include "platform/x11/VisualChoice.h"
#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <vector>

namespace zimbalo {

namespace {

std::vector<VisualOffer> OffersOf(const xcb_screen_t& screen)
{
    std::vector<VisualOffer> offers;
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t& visual = *visuals.data;
            offers.push_back({visual.visual_id, depths.data->depth,
                              static_cast<VisualClass>(visual._class), visual.red_mask,
                              visual.green_mask, visual.blue_mask});
        }
    }
    return offers;
}

std::vector<DepthFormat> FormatsOf(const xcb_setup_t& setup)
{
    std::vector<DepthFormat> formats;
    for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem > 0;
         xcb_format_next(&format)) {
        formats.push_back({format.data->depth, format.data->bits_per_pixel});
    }
    return formats;
}

// Allocates the cube's colours in `colormap`; false when one did not fit.
bool AllocateCube(xcb_connection_t* connection, xcb_colormap_t colormap,
                  PixelFormat::CubePixels& pixels)
{
    std::vector<xcb_alloc_color_cookie_t> cookies;
    cookies.reserve(PixelFormat::kCubeSize);
    for (std::size_t i = 0; i < PixelFormat::kCubeSize; ++i) {
        const auto colour = PixelFormat::CubeColour(i);
        cookies.push_back(xcb_alloc_color(connection, colormap, colour[0], colour[1], colour[2]));
    }
    std::vector<std::uint32_t> allocated;
    for (std::size_t i = 0; i < PixelFormat::kCubeSize; ++i) {
        const XcbPtr<xcb_alloc_color_reply_t> reply(
            xcb_alloc_color_reply(connection, cookies[i], nullptr));
        if (reply) {
            pixels[i] = reply->pixel;
            allocated.push_back(reply->pixel);
        }
    }
    if (allocated.size() == PixelFormat::kCubeSize) {
        return true;
    }
    // Half a cube is no use: give back what we took.
    xcb_free_colors(connection, colormap, 0, static_cast<std::uint32_t>(allocated.size()),
                    allocated.data());
    return false;
}

} // namespace

const WindowVisual* X11Connection::Visual()
{
    if (visual_) {
        return visual_->has_value() ? &**visual_ : nullptr;
    }
    const xcb_setup_t& setup = *xcb_get_setup(connection_);
    std::vector<VisualOffer> offers = OffersOf(*screen_);
    // ZIMBALO_X11_VISUAL names the one visual to use (its id, as xdpyinfo
    // shows it): to see the program as a screen that has only that one would
    // show it, Xvfb's 8-bit PseudoColor say, which is never chosen beside its
    // TrueColor visual.
    if (const char* wanted = std::getenv("ZIMBALO_X11_VISUAL")) {
        const auto id = static_cast<std::uint32_t>(std::strtoul(wanted, nullptr, 0));
        std::erase_if(offers, [id](const VisualOffer& offer) { return offer.id != id; });
    }
    const std::vector<DepthFormat> formats = FormatsOf(setup);
    const auto chosen = ChooseVisual(offers, formats, screen_->root_visual);
    if (!chosen) {
        visual_.emplace();
        return nullptr;
    }
    WindowVisual visual;
    visual.id = chosen->visual.id;
    visual.depth = chosen->visual.depth;
    visual.colormap = screen_->default_colormap;
    const bool msbFirst = setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const auto ownColormap = [this, &visual] {
        visual.colormap = xcb_generate_id(connection_);
        xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_NONE, visual.colormap, screen_->root,
                            visual.id);
    };
    if (visual.id != screen_->root_visual) {
        ownColormap();
    }
    if (chosen->cube) {
        PixelFormat::CubePixels pixels{};
        // The desktop's colormap first, so that other windows keep their colours;
        // when it is too full, one of our own, which the window manager
        // installs while our window has the focus.
        if (!AllocateCube(connection_, visual.colormap, pixels) &&
            visual.colormap == screen_->default_colormap) {
            ownColormap();
            AllocateCube(connection_, visual.colormap, pixels);
        }
        visual.format = PixelFormat::Cube(pixels, chosen->bitsPerPixel, msbFirst);
    } else {
        visual.format =
            PixelFormat::TrueColor(chosen->visual.redMask, chosen->visual.greenMask,
                                   chosen->visual.blueMask, chosen->bitsPerPixel, msbFirst);
    }
    visual_.emplace(visual);
    return &**visual_;
}

} // namespace zimbalo
