# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain, in its posix
# thread model (the win32 one has no std::mutex or std::thread). Programs are
# linked statically, so that a .exe imports only system DLLs: no libstdc++,
# libgcc or winpthread DLL beside it, and zlib from Debian's static MinGW build.
# Tests run under Wine; see tests/windows/wine.bash for the environment they need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Without it FindZLIB takes the import library, and programs would need zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Lets CTest (and custom commands) run the built programs.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
