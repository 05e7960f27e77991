# The layers of src/, from the top down. A folder uses only folders on lines
# below its own; folders on one line stand side by side and use none of each
# other (so one back end can change without reading the others). What back ends
# share of one window system (platform/xcb: the X protocol of the native back end
# and of Qt's on X11) is a folder of platform/ below them, and a folder of
# platform/ is used by folders of platform/ only: the window system stays in the
# back ends. platform/native holds what the native back ends share with no
# window system's header. The programs' entries live in app; tools/ stand above
# everything but app, and tests, fuzz targets and benchmarks may use anything.
# tests/style/check-layers holds every #include to this table;
# zimbalo_check_layers() below holds every target's links.
set(ZIMBALO_LAYERS
  "app"
  "mainwindow platform/x11 platform/wayland platform/qt platform/win32 platform/web"
  "platform/native"
  "glyphs platform/xcb"
  "widgets"
  "engine store textform"
  "numtext toolkit"
  "extended"
  "base")

# The line of `folder` in the table (0 at the top), or -1.
function(_zimbalo_layer_of folder result)
  set(_line 0)
  foreach(_layer IN LISTS ZIMBALO_LAYERS)
    string(REPLACE " " ";" _folders "${_layer}")
    if(folder IN_LIST _folders)
      set(${result} ${_line} PARENT_SCOPE)
      return()
    endif()
    math(EXPR _line "${_line} + 1")
  endforeach()
  set(${result} -1 PARENT_SCOPE)
endfunction()

# The folder of src/ (or "tools") that defines `target`, or "".
function(_zimbalo_folder_of target result)
  get_target_property(_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_dir})
  if(_relative MATCHES "^src/(platform/[^/]+|[^/]+)")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(_relative MATCHES "^tools(/|$)")
    set(${result} tools PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

function(_zimbalo_targets_in dir result)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_subdir IN LISTS _subdirs)
    _zimbalo_targets_in(${_subdir} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${result} ${_targets} PARENT_SCOPE)
endfunction()

# Fails the configuration when a target of src/ links one of a folder that is
# not below its own, one outside platform/ (and app) links a part of platform/,
# or a tool links a program's part.
function(zimbalo_check_layers)
  _zimbalo_targets_in(${PROJECT_SOURCE_DIR} _targets)
  set(_faults)
  foreach(_target IN LISTS _targets)
    _zimbalo_folder_of(${_target} _folder)
    if(_folder STREQUAL "")
      continue()
    endif()
    if(_folder STREQUAL "tools")
      set(_line 0) # above every layer but the programs
    else()
      _zimbalo_layer_of(${_folder} _line)
      if(_line LESS 0)
        list(APPEND _faults "src/${_folder} (target ${_target}) is in no layer of ZIMBALO_LAYERS")
        continue()
      endif()
    endif()
    get_target_property(_links ${_target} LINK_LIBRARIES)
    get_target_property(_interface ${_target} INTERFACE_LINK_LIBRARIES)
    set(_all ${_links} ${_interface})
    list(REMOVE_DUPLICATES _all)
    foreach(_link IN LISTS _all)
      if(NOT TARGET "${_link}")
        continue()
      endif()
      get_target_property(_imported ${_link} IMPORTED)
      if(_imported)
        continue()
      endif()
      _zimbalo_folder_of(${_link} _used)
      if(_used STREQUAL "" OR _used STREQUAL _folder)
        continue()
      endif()
      if(_used STREQUAL "tools")
        list(APPEND _faults "${_target} (${_folder}) links the tool part ${_link}")
        continue()
      endif()
      if(_used MATCHES "^platform/" AND NOT _folder MATCHES "^(platform/.*|app|tools)$")
        list(APPEND _faults "${_target} (${_folder}) links ${_link} (${_used}), a window system's part")
        continue()
      endif()
      _zimbalo_layer_of(${_used} _usedLine)
      if(NOT _usedLine GREATER _line)
        list(APPEND _faults "${_target} (${_folder}) links ${_link} (${_used}), which is not below it")
      endif()
    endforeach()
  endforeach()
  if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "Links against the layers (cmake/ZimbaloLayers.cmake):\n  ${_text}")
  endif()
endfunction()
