# Settings shared by every target of our own.
#
# One interface target, zimbalo_build_settings, carries them: the language
# standard, the include folder src/, strict warnings (as errors with
# ZIMBALO_WERROR), and in a sanitizer or fuzzing build the instrumentation.
# zimbalo_defaults(<target>) links it privately, so the flags reach only our
# code: Qt, zlib and GoogleTest are found as system packages and never built here.

add_library(zimbalo_build_settings INTERFACE)
target_compile_features(zimbalo_build_settings INTERFACE cxx_std_20)
target_include_directories(zimbalo_build_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(zimbalo_build_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${ZIMBALO_WERROR}>:-Werror>)

# GCC before 13 warns that std::string's own copy may overlap itself when it
# inlines a concatenation with a one-character string at -O3 (GCC bug 105329:
# "accessing 9223372036854775810 or more bytes at offset -3"). The warning is
# about the library's code, not ours, and cannot be trusted in these versions.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zimbalo_build_settings INTERFACE -Wno-restrict)
endif()

if(ZIMBALO_SANITIZE)
  set(_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zimbalo_build_settings INTERFACE ${_sanitizer_flags})
  target_link_options(zimbalo_build_settings INTERFACE ${_sanitizer_flags})
endif()

if(ZIMBALO_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  target_compile_options(zimbalo_build_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

function(zimbalo_defaults target)
  target_link_libraries(${target} PRIVATE zimbalo_build_settings)
endfunction()

# zimbalo_test(<name> SOURCES ... LIBS ...) adds a GoogleTest executable and
# registers its tests with CTest, labelled with the name of their folder under
# tests/ (ctest -L numtext).
include(GoogleTest OPTIONAL)
function(zimbalo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zimbalo_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  zimbalo_register_gtest(${name})
endfunction()

# zimbalo_register_gtest(<target> [gtest_discover_tests options]) registers a
# GoogleTest program with CTest, one entry per test, labelled with the name of its
# folder under tests/ (ctest -L numtext). A cross build runs its tests
# under an emulator (Wine), where starting a process costs more than most tests
# take, so there the whole program is one entry, and it reuses the precompiled
# GoogleTest header (GTestFromSource.cmake). Either way the program joins the
# target zimbalo_test_programs, which builds every test program and nothing else.
function(zimbalo_register_gtest target)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS ${_folder})
    target_precompile_headers(${target} REUSE_FROM zimbalo_gtest_pch)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${_folder} ${ARGN})
  endif()
  if(NOT TARGET zimbalo_test_programs)
    add_custom_target(zimbalo_test_programs)
  endif()
  add_dependencies(zimbalo_test_programs ${target})
endfunction()
