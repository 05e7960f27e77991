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
  zimbalo_register_gtest(${name})
endfunction()

# zimbalo_register_gtest(<target> [gtest_discover_tests options]) registers a
# GoogleTest program with CTest, one entry per test. A cross build runs its tests
# under an emulator (Wine), where starting a process costs more than most tests
# take, so there the whole program is one entry, and it reuses the precompiled
# GoogleTest header (GTestFromSource.cmake). Either way the program joins the
# target zimbalo_test_programs, which builds every test program and nothing else.
function(zimbalo_register_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    target_precompile_headers(${target} REUSE_FROM zimbalo_gtest_pch)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
  endif()
  if(NOT TARGET zimbalo_test_programs)
    add_custom_target(zimbalo_test_programs)
  endif()
  add_dependencies(zimbalo_test_programs ${target})
endfunction()

if(ZIMBALO_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
