#pragma once
// The xdg-shell listeners of a toplevel of ours (the window and the error box):
// a configure is acknowledged by Owner::Configured(serial), a close asked by
// Owner::CloseAsked(); the suggested size, bounds and capabilities are ignored,
// since the size is fixed.

#include "xdg-shell-client-protocol.h"

#include <cstdint>

namespace zimbalo {

template <typename Owner>
inline const xdg_surface_listener kXdgSurfaceListenerOf = {
    .configure = [](void* data, xdg_surface* /*surface*/, std::uint32_t serial) {
        static_cast<Owner*>(data)->Configured(serial);
    }};

template <typename Owner>
inline const xdg_toplevel_listener kXdgToplevelListenerOf = {
    .configure = [](void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*width*/,
                    std::int32_t /*height*/, wl_array* /*states*/) {},
    .close = [](void* data,
                xdg_toplevel* /*toplevel*/) { static_cast<Owner*>(data)->CloseAsked(); },
    .configure_bounds = [](void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*width*/,
                           std::int32_t /*height*/) {},
    .wm_capabilities = [](void* /*data*/, xdg_toplevel* /*toplevel*/, wl_array* /*caps*/) {}};

} // namespace zimbalo
