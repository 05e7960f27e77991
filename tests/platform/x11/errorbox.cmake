# The X11 error box: its layout and picture without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ERRORBOX_XCB REQUIRED IMPORTED_TARGET xcb)

set(_error_box_dir ${PROJECT_SOURCE_DIR}/src/platform/x11)
set(_error_box_drawing ${_error_box_dir}/ErrorBoxLayout.cpp ${_error_box_dir}/ErrorBoxPicture.cpp)

zimbalo_test(x11_error_box_test
  SOURCES ErrorBoxLayoutTest.cpp ErrorBoxPictureTest.cpp ${_error_box_drawing}
  LIBS zimbalo_glyphs)
