# The X11 error box on Xvfb, alone and under openbox, shown by a small demo
# program (its layout and picture: tests/platform/native).
add_executable(x11-error-box-demo ErrorBoxDemo.cpp)
zimbalo_defaults(x11-error-box-demo)
target_link_libraries(x11-error-box-demo PRIVATE zimbalo_platform_x11)

# The script needs these; without them it is not run.
zimbalo_find_tools(_error_box_ready "The X11 error box on Xvfb (x11_error_box_*)"
  Xvfb=xvfb xdotool=xdotool xwininfo=x11-utils xprop=x11-utils import=imagemagick convert=imagemagick)
if(_error_box_ready)
  zimbalo_find_tools(_error_box_openbox "The X11 error box under openbox (x11_error_box_openbox)" openbox=openbox)
endif()

function(error_box_x_test name manager)
  add_test(NAME x11_error_box_${name}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/error-box-under-x $<TARGET_FILE:x11-error-box-demo>
            ${CMAKE_CURRENT_BINARY_DIR}/error-box-${name} ${manager})
  set_tests_properties(x11_error_box_${name} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 LABELS x11)
endfunction()

if(_error_box_ready)
  error_box_x_test(alone none)
  if(_error_box_openbox)
    error_box_x_test(openbox openbox)
  endif()
endif()
