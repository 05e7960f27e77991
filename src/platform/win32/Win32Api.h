#pragma once
// <windows.h> for the Win32 back end: lean, without the min and max macros, and
// without the two macros that would rename the seams' own CreateWindow
// (Platform.h) and DrawText (Canvas.h) in every file that includes it. The back
// end calls the wide (W) functions by name, so nothing depends on UNICODE.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CreateWindow
#undef DrawText
