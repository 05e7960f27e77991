# GoogleTest for a cross build, compiled from Debian's source package of it
# (googletest, in /usr/src/googletest): the installed libraries are for the build
# machine, so find_package(GTest) has nothing for the target. Gives the same
# GTest::gtest and GTest::gtest_main targets as find_package(GTest) does; built
# only as far as the tests need it, with its own flags (its headers come in as
# system headers, outside our warnings).
set(ZIMBALO_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH
    "GoogleTest source folder, compiled in cross builds")
if(NOT EXISTS ${ZIMBALO_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${ZIMBALO_GTEST_SOURCE}: install the Debian package googletest")
endif()
add_subdirectory(${ZIMBALO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# GoogleTest's header is most of the time spent compiling a test file, and the
# cross build is made from scratch in a test run: it is precompiled once, here,
# and every test program reuses it (zimbalo_register_gtest). Its flags are the
# test programs' own.
set(_pch_source ${CMAKE_BINARY_DIR}/zimbalo_gtest_pch.cpp)
if(NOT EXISTS ${_pch_source})
  file(WRITE ${_pch_source} "// Holds the precompiled GoogleTest header.\n")
endif()
add_library(zimbalo_gtest_pch OBJECT ${_pch_source})
target_link_libraries(zimbalo_gtest_pch PRIVATE GTest::gtest)
target_precompile_headers(zimbalo_gtest_pch PRIVATE <gtest/gtest.h>)
zimbalo_defaults(zimbalo_gtest_pch)
