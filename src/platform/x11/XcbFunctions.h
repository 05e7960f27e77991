// The xcb functions the program calls, for XcbLibrary.cpp, which includes it
// once with ZIMBALO_XCB defined: each row is the library that has the function,
// its result, its name, its parameters as the xcb headers declare them and the
// names they are passed on by. A call of a function missing here links against
// nothing and fails at link time: add its row.

ZIMBALO_XCB(coreLibrary, xcb_alloc_color_cookie_t, xcb_alloc_color,
            (xcb_connection_t * c, xcb_colormap_t cmap, uint16_t red, uint16_t green,
             uint16_t blue),
            (c, cmap, red, green, blue))
ZIMBALO_XCB(coreLibrary, xcb_alloc_color_reply_t*, xcb_alloc_color_reply,
            (xcb_connection_t * c, xcb_alloc_color_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_change_property,
            (xcb_connection_t * c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t type, uint8_t format, uint32_t data_len, const void* data),
            (c, mode, window, property, type, format, data_len, data))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_change_window_attributes,
            (xcb_connection_t * c, xcb_window_t window, uint32_t value_mask,
             const void* value_list),
            (c, window, value_mask, value_list))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_close_font, (xcb_connection_t * c, xcb_font_t font),
            (c, font))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_configure_window,
            (xcb_connection_t * c, xcb_window_t window, uint16_t value_mask,
             const void* value_list),
            (c, window, value_mask, value_list))
ZIMBALO_XCB(coreLibrary, xcb_connection_t*, xcb_connect, (const char* displayname, int* screenp),
            (displayname, screenp))
ZIMBALO_XCB(coreLibrary, int, xcb_connection_has_error, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_create_colormap,
            (xcb_connection_t * c, uint8_t alloc, xcb_colormap_t mid, xcb_window_t window,
             xcb_visualid_t visual),
            (c, alloc, mid, window, visual))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_create_gc,
            (xcb_connection_t * c, xcb_gcontext_t cid, xcb_drawable_t drawable, uint32_t value_mask,
             const void* value_list),
            (c, cid, drawable, value_mask, value_list))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_create_glyph_cursor,
            (xcb_connection_t * c, xcb_cursor_t cid, xcb_font_t source_font, xcb_font_t mask_font,
             uint16_t source_char, uint16_t mask_char, uint16_t fore_red, uint16_t fore_green,
             uint16_t fore_blue, uint16_t back_red, uint16_t back_green, uint16_t back_blue),
            (c, cid, source_font, mask_font, source_char, mask_char, fore_red, fore_green,
             fore_blue, back_red, back_green, back_blue))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_create_window,
            (xcb_connection_t * c, uint8_t depth, xcb_window_t wid, xcb_window_t parent, int16_t x,
             int16_t y, uint16_t width, uint16_t height, uint16_t border_width,
             uint16_t windowClass, xcb_visualid_t visual, uint32_t value_mask,
             const void* value_list),
            (c, depth, wid, parent, x, y, width, height, border_width, windowClass, visual,
             value_mask, value_list))
ZIMBALO_XCB(coreLibrary, void, xcb_depth_next, (xcb_depth_iterator_t * i), (i))
ZIMBALO_XCB(coreLibrary, xcb_visualtype_iterator_t, xcb_depth_visuals_iterator,
            (const xcb_depth_t* R), (R))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_destroy_window,
            (xcb_connection_t * c, xcb_window_t window), (c, window))
ZIMBALO_XCB(coreLibrary, void, xcb_discard_reply, (xcb_connection_t * c, unsigned int sequence),
            (c, sequence))
ZIMBALO_XCB(coreLibrary, void, xcb_disconnect, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, int, xcb_flush, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, void, xcb_format_next, (xcb_format_iterator_t * i), (i))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_free_colors,
            (xcb_connection_t * c, xcb_colormap_t cmap, uint32_t plane_mask, uint32_t pixels_len,
             const uint32_t* pixels),
            (c, cmap, plane_mask, pixels_len, pixels))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_free_cursor,
            (xcb_connection_t * c, xcb_cursor_t cursor), (c, cursor))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_free_gc, (xcb_connection_t * c, xcb_gcontext_t gc),
            (c, gc))
ZIMBALO_XCB(coreLibrary, uint32_t, xcb_generate_id, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, const xcb_query_extension_reply_t*, xcb_get_extension_data,
            (xcb_connection_t * c, xcb_extension_t* ext), (c, ext))
ZIMBALO_XCB(coreLibrary, xcb_get_geometry_cookie_t, xcb_get_geometry,
            (xcb_connection_t * c, xcb_drawable_t drawable), (c, drawable))
ZIMBALO_XCB(coreLibrary, xcb_get_geometry_reply_t*, xcb_get_geometry_reply,
            (xcb_connection_t * c, xcb_get_geometry_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_get_input_focus_cookie_t, xcb_get_input_focus, (xcb_connection_t * c),
            (c))
ZIMBALO_XCB(coreLibrary, xcb_get_input_focus_reply_t*, xcb_get_input_focus_reply,
            (xcb_connection_t * c, xcb_get_input_focus_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_get_keyboard_mapping_cookie_t, xcb_get_keyboard_mapping,
            (xcb_connection_t * c, xcb_keycode_t first_keycode, uint8_t count),
            (c, first_keycode, count))
ZIMBALO_XCB(coreLibrary, xcb_keysym_t*, xcb_get_keyboard_mapping_keysyms,
            (const xcb_get_keyboard_mapping_reply_t* R), (R))
ZIMBALO_XCB(coreLibrary, int, xcb_get_keyboard_mapping_keysyms_length,
            (const xcb_get_keyboard_mapping_reply_t* R), (R))
ZIMBALO_XCB(coreLibrary, xcb_get_keyboard_mapping_reply_t*, xcb_get_keyboard_mapping_reply,
            (xcb_connection_t * c, xcb_get_keyboard_mapping_cookie_t cookie,
             xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, uint32_t, xcb_get_maximum_request_length, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, xcb_get_modifier_mapping_cookie_t, xcb_get_modifier_mapping,
            (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, xcb_keycode_t*, xcb_get_modifier_mapping_keycodes,
            (const xcb_get_modifier_mapping_reply_t* R), (R))
ZIMBALO_XCB(coreLibrary, int, xcb_get_modifier_mapping_keycodes_length,
            (const xcb_get_modifier_mapping_reply_t* R), (R))
ZIMBALO_XCB(coreLibrary, xcb_get_modifier_mapping_reply_t*, xcb_get_modifier_mapping_reply,
            (xcb_connection_t * c, xcb_get_modifier_mapping_cookie_t cookie,
             xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_get_property_cookie_t, xcb_get_property,
            (xcb_connection_t * c, uint8_t deleteIt, xcb_window_t window, xcb_atom_t property,
             xcb_atom_t type, uint32_t long_offset, uint32_t long_length),
            (c, deleteIt, window, property, type, long_offset, long_length))
ZIMBALO_XCB(coreLibrary, xcb_get_property_reply_t*, xcb_get_property_reply,
            (xcb_connection_t * c, xcb_get_property_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, void*, xcb_get_property_value, (const xcb_get_property_reply_t* R), (R))
ZIMBALO_XCB(coreLibrary, int, xcb_get_property_value_length, (const xcb_get_property_reply_t* R),
            (R))
ZIMBALO_XCB(coreLibrary, xcb_get_selection_owner_cookie_t, xcb_get_selection_owner,
            (xcb_connection_t * c, xcb_atom_t selection), (c, selection))
ZIMBALO_XCB(coreLibrary, xcb_get_selection_owner_reply_t*, xcb_get_selection_owner_reply,
            (xcb_connection_t * c, xcb_get_selection_owner_cookie_t cookie,
             xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, const xcb_setup_t*, xcb_get_setup, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, xcb_grab_pointer_cookie_t, xcb_grab_pointer,
            (xcb_connection_t * c, uint8_t owner_events, xcb_window_t grab_window,
             uint16_t event_mask, uint8_t pointer_mode, uint8_t keyboard_mode,
             xcb_window_t confine_to, xcb_cursor_t cursor, xcb_timestamp_t time),
            (c, owner_events, grab_window, event_mask, pointer_mode, keyboard_mode, confine_to,
             cursor, time))
ZIMBALO_XCB(coreLibrary, xcb_grab_pointer_reply_t*, xcb_grab_pointer_reply,
            (xcb_connection_t * c, xcb_grab_pointer_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_install_colormap,
            (xcb_connection_t * c, xcb_colormap_t cmap), (c, cmap))
ZIMBALO_XCB(coreLibrary, xcb_intern_atom_cookie_t, xcb_intern_atom,
            (xcb_connection_t * c, uint8_t only_if_exists, uint16_t name_len, const char* name),
            (c, only_if_exists, name_len, name))
ZIMBALO_XCB(coreLibrary, xcb_intern_atom_reply_t*, xcb_intern_atom_reply,
            (xcb_connection_t * c, xcb_intern_atom_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_map_window,
            (xcb_connection_t * c, xcb_window_t window), (c, window))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_open_font,
            (xcb_connection_t * c, xcb_font_t fid, uint16_t name_len, const char* name),
            (c, fid, name_len, name))
ZIMBALO_XCB(coreLibrary, xcb_generic_event_t*, xcb_poll_for_event, (xcb_connection_t * c), (c))
ZIMBALO_XCB(coreLibrary, xcb_generic_event_t*, xcb_poll_for_queued_event, (xcb_connection_t * c),
            (c))
ZIMBALO_XCB(coreLibrary, void, xcb_prefetch_extension_data,
            (xcb_connection_t * c, xcb_extension_t* ext), (c, ext))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_put_image,
            (xcb_connection_t * c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
             uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
             uint8_t depth, uint32_t data_len, const uint8_t* data),
            (c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data))
ZIMBALO_XCB(coreLibrary, xcb_query_pointer_cookie_t, xcb_query_pointer,
            (xcb_connection_t * c, xcb_window_t window), (c, window))
ZIMBALO_XCB(coreLibrary, xcb_query_pointer_reply_t*, xcb_query_pointer_reply,
            (xcb_connection_t * c, xcb_query_pointer_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_query_tree_cookie_t, xcb_query_tree,
            (xcb_connection_t * c, xcb_window_t window), (c, window))
ZIMBALO_XCB(coreLibrary, xcb_query_tree_reply_t*, xcb_query_tree_reply,
            (xcb_connection_t * c, xcb_query_tree_cookie_t cookie, xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_generic_error_t*, xcb_request_check,
            (xcb_connection_t * c, xcb_void_cookie_t cookie), (c, cookie))
ZIMBALO_XCB(coreLibrary, xcb_depth_iterator_t, xcb_screen_allowed_depths_iterator,
            (const xcb_screen_t* R), (R))
ZIMBALO_XCB(coreLibrary, void, xcb_screen_next, (xcb_screen_iterator_t * i), (i))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_send_event,
            (xcb_connection_t * c, uint8_t propagate, xcb_window_t destination, uint32_t event_mask,
             const char* event),
            (c, propagate, destination, event_mask, event))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_set_input_focus,
            (xcb_connection_t * c, uint8_t revert_to, xcb_window_t focus, xcb_timestamp_t time),
            (c, revert_to, focus, time))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_set_input_focus_checked,
            (xcb_connection_t * c, uint8_t revert_to, xcb_window_t focus, xcb_timestamp_t time),
            (c, revert_to, focus, time))
ZIMBALO_XCB(coreLibrary, xcb_format_iterator_t, xcb_setup_pixmap_formats_iterator,
            (const xcb_setup_t* R), (R))
ZIMBALO_XCB(coreLibrary, xcb_screen_iterator_t, xcb_setup_roots_iterator, (const xcb_setup_t* R),
            (R))
ZIMBALO_XCB(shapeLibrary, xcb_void_cookie_t, xcb_shape_mask,
            (xcb_connection_t * c, xcb_shape_op_t operation, xcb_shape_kind_t destination_kind,
             xcb_window_t destination_window, int16_t x_offset, int16_t y_offset,
             xcb_pixmap_t source_bitmap),
            (c, operation, destination_kind, destination_window, x_offset, y_offset, source_bitmap))
ZIMBALO_XCB(shapeLibrary, xcb_void_cookie_t, xcb_shape_rectangles,
            (xcb_connection_t * c, xcb_shape_op_t operation, xcb_shape_kind_t destination_kind,
             uint8_t ordering, xcb_window_t destination_window, int16_t x_offset, int16_t y_offset,
             uint32_t rectangles_len, const xcb_rectangle_t* rectangles),
            (c, operation, destination_kind, ordering, destination_window, x_offset, y_offset,
             rectangles_len, rectangles))
ZIMBALO_XCB(shmLibrary, xcb_void_cookie_t, xcb_shm_attach_checked,
            (xcb_connection_t * c, xcb_shm_seg_t shmseg, uint32_t shmid, uint8_t read_only),
            (c, shmseg, shmid, read_only))
ZIMBALO_XCB(shmLibrary, xcb_void_cookie_t, xcb_shm_detach,
            (xcb_connection_t * c, xcb_shm_seg_t shmseg), (c, shmseg))
ZIMBALO_XCB(shmLibrary, xcb_void_cookie_t, xcb_shm_put_image,
            (xcb_connection_t * c, xcb_drawable_t drawable, xcb_gcontext_t gc, uint16_t total_width,
             uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
             uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
             uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset),
            (c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
             dst_y, depth, format, send_event, shmseg, offset))
ZIMBALO_XCB(coreLibrary, xcb_translate_coordinates_cookie_t, xcb_translate_coordinates,
            (xcb_connection_t * c, xcb_window_t src_window, xcb_window_t dst_window, int16_t src_x,
             int16_t src_y),
            (c, src_window, dst_window, src_x, src_y))
ZIMBALO_XCB(coreLibrary, xcb_translate_coordinates_reply_t*, xcb_translate_coordinates_reply,
            (xcb_connection_t * c, xcb_translate_coordinates_cookie_t cookie,
             xcb_generic_error_t** e),
            (c, cookie, e))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_ungrab_pointer,
            (xcb_connection_t * c, xcb_timestamp_t time), (c, time))
ZIMBALO_XCB(coreLibrary, xcb_void_cookie_t, xcb_unmap_window,
            (xcb_connection_t * c, xcb_window_t window), (c, window))
ZIMBALO_XCB(coreLibrary, void, xcb_visualtype_next, (xcb_visualtype_iterator_t * i), (i))
ZIMBALO_XCB(coreLibrary, xcb_generic_event_t*, xcb_wait_for_event, (xcb_connection_t * c), (c))
