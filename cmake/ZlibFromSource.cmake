# zlib for the web build, compiled from the source of the version installed on
# the build machine (zlib1g-dev), which scripts/install-deps unpacks into a cache
# outside the tree. Emscripten's own zlib port cannot be built with Debian's
# frozen cache. Gives ZLIB::ZLIB, as find_package(ZLIB) does; only inflating and
# deflating are compiled (the program reads its store; the form tool that writes
# one runs natively).
execute_process(COMMAND dpkg-query -W "-f=\${Version}" zlib1g-dev
                OUTPUT_VARIABLE _zlib_version RESULT_VARIABLE _zlib_query ERROR_QUIET)
string(REGEX REPLACE "^[0-9]+:" "" _zlib_upstream "${_zlib_version}")
string(REGEX REPLACE "-[^-]*$" "" _zlib_upstream "${_zlib_upstream}")
if(DEFINED ENV{ZIMBALO_ZLIB_CACHE})
  set(_zlib_cache $ENV{ZIMBALO_ZLIB_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_zlib_cache $ENV{XDG_CACHE_HOME}/zimbalo/zlib)
else()
  set(_zlib_cache $ENV{HOME}/.cache/zimbalo/zlib)
endif()
set(ZIMBALO_ZLIB_SOURCE "${_zlib_cache}/${_zlib_upstream}" CACHE PATH
    "zlib's source, of the version of the installed zlib1g-dev")
if(NOT _zlib_query EQUAL 0 OR NOT EXISTS "${ZIMBALO_ZLIB_SOURCE}/zlib.h")
  message(FATAL_ERROR "No zlib source at '${ZIMBALO_ZLIB_SOURCE}' (zlib1g-dev ${_zlib_version}): "
                      "run scripts/install-deps web, which fetches it")
endif()
enable_language(C)
set(_zlib_files adler32.c crc32.c deflate.c inffast.c inflate.c inftrees.c trees.c zutil.c)
list(TRANSFORM _zlib_files PREPEND ${ZIMBALO_ZLIB_SOURCE}/)
add_library(zimbalo_zlib STATIC ${_zlib_files})
target_include_directories(zimbalo_zlib SYSTEM PUBLIC ${ZIMBALO_ZLIB_SOURCE})
target_compile_options(zimbalo_zlib PRIVATE -O2 -w)
add_library(ZLIB::ZLIB ALIAS zimbalo_zlib)
