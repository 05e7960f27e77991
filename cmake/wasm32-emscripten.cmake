# Build for the browser (and node) with Debian's emscripten: the web back end
# (src/platform/web), the page, and the probe as one script for node.
#
# emcc runs its JavaScript optimiser with the first node on PATH, which looks for
# Debian's JavaScript modules (acorn) only when told where they are: every
# compile and link gets NODE_PATH. C++ exceptions are WebAssembly's own
# (-fwasm-exceptions): no JavaScript trampoline around each call that may throw,
# so the code is smaller and faster than with -fexceptions; Chromium, Firefox,
# Safari 15.2 and node 17 or newer run it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(_zimbalo_node_path ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${_zimbalo_node_path})
set(CMAKE_CXX_COMPILER_LAUNCHER ${_zimbalo_node_path})
set(CMAKE_C_LINKER_LAUNCHER ${_zimbalo_node_path})
set(CMAKE_CXX_LINKER_LAUNCHER ${_zimbalo_node_path})

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

# Lets CTest and custom commands run the built scripts.
set(CMAKE_CROSSCOMPILING_EMULATOR node)
