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
#include <memory>
#include <span>

namespace zimbalo {

class TApplication;

int ZimbaloMain(std::span<const std::uint8_t> definition);

// The same sequence for a back end whose event loop is not the program's (the
// browser's): ZimbaloStart takes steps 1 to 4 and shows the window, and returns
// the application, or null after the "Application Error" box; ZimbaloEnd, called
// once the main window has closed (the back end's Quit), lets go of it all.
std::unique_ptr<TApplication> ZimbaloStart(std::span<const std::uint8_t> definition);
void ZimbaloEnd(std::unique_ptr<TApplication> application);

} // namespace zimbalo
