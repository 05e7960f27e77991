# The Debian package: `cpack -G DEB` in the build folder writes
# zimbalo_<version>_<arch>.deb from the install rules.

# The packaged program must not carry the folders it was built in: file names
# reach it through __FILE__ and the debug information. Every library of ours
# that goes into the program is compiled with its source and build folders
# mapped to relative names (the build folder last: GCC tries the last match
# first, and the build folder is often inside the source folder).
function(zimbalo_map_build_paths target)
  get_property(_done GLOBAL PROPERTY ZIMBALO_MAPPED_${target})
  get_target_property(_imported ${target} IMPORTED)
  if(_done OR _imported)
    return()
  endif()
  set_property(GLOBAL PROPERTY ZIMBALO_MAPPED_${target} TRUE)
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE
      "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
  endif()
  set(_deps)
  foreach(_property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(_list ${target} ${_property})
    if(_list)
      list(APPEND _deps ${_list})
    endif()
  endforeach()
  foreach(_dep IN LISTS _deps)
    if(TARGET "${_dep}")
      zimbalo_map_build_paths(${_dep})
    endif()
  endforeach()
endfunction()
zimbalo_map_build_paths(zimbalo)
if(TARGET zimbalo-qt)
  zimbalo_map_build_paths(zimbalo-qt)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zimbalo)
set(CPACK_PACKAGE_VENDOR "The Zimbalo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for young children")
set(CPACK_PACKAGE_CONTACT "The Zimbalo developers <zimbalo@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZIMBALO_HOME_PAGE}")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Zimbalo is a small, colourful calculator for children who are learning their
first sums. It looks like a cartoon calculator on a blue paint splash and is
used with the mouse alone: it adds, subtracts, multiplies and divides decimal
numbers, working out each step as soon as the next sign is pressed, from left
to right, as a pocket calculator does.
.
It keeps no settings, reads no files and needs no network.]=])
# The linked libraries come from dpkg-shlibdeps. The lettering is drawn in Verdana,
# which fonts-arkpandora supplies with the widths the skin was laid out for;
# DejaVu Sans has the same widths. The logo strip opens the home page through
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arkpandora | fonts-dejavu-core")
# The native program opens the xcb libraries itself when it speaks X
# (src/platform/x11/XcbLibrary.h), and on Wayland the cursor theme's library and
# xkbcommon when it first needs them (src/platform/wayland/OnDemandFunctions.h),
# so dpkg-shlibdeps does not see them.
if(ZIMBALO_BACKEND STREQUAL "x11")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libxcb1, libxcb-shape0, libxcb-shm0, libwayland-cursor0, libxkbcommon0")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
