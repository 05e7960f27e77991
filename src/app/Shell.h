#pragma once
// The program's entry sequence, after the back end is installed (Platform.h; the
// program's entry in src/app, through its back end's start, does that first):
//   1. initialise the application object;
//   2. the main window owns the taskbar entry;
//   3. title "Zimbalo" (the error box's caption);
//   4. create the main window TBrenvik from `definition` into the global Brenvik;
//   5. run: show it, placed on the screen, and dispatch events until it closes.
// Returns the exit code: 0 when the main window has been closed; 1 after a failure
// outside the creation handler, which the "Application Error" box reports first
// (StartupError.h). Taking the definition as bytes lets a test start the program
// with a damaged one.

#include <cstdint>
#include <span>

namespace zimbalo {

int ZimbaloMain(std::span<const std::uint8_t> definition);

} // namespace zimbalo
