# Settings shared by every target of our own.
#
# zimbalo_defaults(<target>) turns on strict warnings as errors and, in a
# sanitizer build, AddressSanitizer and UndefinedBehaviorSanitizer. Third-party
# code (Qt, zlib, GoogleTest) is found as system packages and is never built here,
# so these flags reach only our code.

set(ZIMBALO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Werror)

if(ZIMBALO_SANITIZE)
  set(ZIMBALO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${ZIMBALO_SANITIZER_FLAGS})
  add_link_options(${ZIMBALO_SANITIZER_FLAGS})
endif()

function(zimbalo_defaults target)
  target_compile_options(${target} PRIVATE ${ZIMBALO_WARNINGS})
endfunction()

# zimbalo_test(<name> SOURCES ... LIBS ...) adds a GoogleTest executable and
# registers its tests with CTest.
include(GoogleTest OPTIONAL)
function(zimbalo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zimbalo_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

if(ZIMBALO_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
