// The functions of the cursor-theme and keymap libraries the Wayland back end
// calls, for WaylandOnDemand.cpp, which includes it once with ZIMBALO_ON_DEMAND
// defined: each row is the library that has the function, its result, its name,
// its parameters as the libraries' headers declare them and the names they are
// passed on by. A call of a function missing here links against nothing and
// fails at link time: add its row.

ZIMBALO_ON_DEMAND(cursorLibrary, wl_buffer*, wl_cursor_image_get_buffer,
                  (struct wl_cursor_image * image), (image))
ZIMBALO_ON_DEMAND(cursorLibrary, void, wl_cursor_theme_destroy, (struct wl_cursor_theme * theme),
                  (theme))
ZIMBALO_ON_DEMAND(cursorLibrary, wl_cursor*, wl_cursor_theme_get_cursor,
                  (struct wl_cursor_theme * theme, const char* name), (theme, name))
ZIMBALO_ON_DEMAND(cursorLibrary, wl_cursor_theme*, wl_cursor_theme_load,
                  (const char* name, int size, struct wl_shm* shm), (name, size, shm))
ZIMBALO_ON_DEMAND(keymapLibrary, xkb_context*, xkb_context_new, (enum xkb_context_flags flags),
                  (flags))
ZIMBALO_ON_DEMAND(keymapLibrary, void, xkb_context_unref, (struct xkb_context * context), (context))
ZIMBALO_ON_DEMAND(keymapLibrary, xkb_keymap*, xkb_keymap_new_from_buffer,
                  (struct xkb_context * context, const char* buffer, size_t length,
                   enum xkb_keymap_format format, enum xkb_keymap_compile_flags flags),
                  (context, buffer, length, format, flags))
ZIMBALO_ON_DEMAND(keymapLibrary, void, xkb_keymap_unref, (struct xkb_keymap * keymap), (keymap))
ZIMBALO_ON_DEMAND(keymapLibrary, xkb_keysym_t, xkb_state_key_get_one_sym,
                  (struct xkb_state * state, xkb_keycode_t key), (state, key))
ZIMBALO_ON_DEMAND(keymapLibrary, uint32_t, xkb_state_key_get_utf32,
                  (struct xkb_state * state, xkb_keycode_t key), (state, key))
ZIMBALO_ON_DEMAND(keymapLibrary, xkb_state*, xkb_state_new, (struct xkb_keymap * keymap), (keymap))
ZIMBALO_ON_DEMAND(keymapLibrary, void, xkb_state_unref, (struct xkb_state * state), (state))
ZIMBALO_ON_DEMAND(keymapLibrary, enum xkb_state_component, xkb_state_update_mask,
                  (struct xkb_state * state, xkb_mod_mask_t depressed_mods,
                   xkb_mod_mask_t latched_mods, xkb_mod_mask_t locked_mods,
                   xkb_layout_index_t depressed_layout, xkb_layout_index_t latched_layout,
                   xkb_layout_index_t locked_layout),
                  (state, depressed_mods, latched_mods, locked_mods, depressed_layout,
                   latched_layout, locked_layout))
