#pragma once
// The program's entry sequence, after the Qt application exists:
//   1. initialise the application object;
//   2. the main window owns the taskbar entry;
//   3. title "Zimbalo" (the error box's caption);
//   4. create the main window TBrenvik from `definition` into the global Brenvik;
//   5. run: show it, placed on the screen, and dispatch events until it closes.
// Returns the exit code: 0 when the main window has been closed; 1 after a failure
// outside the creation handler, which the "Application Error" box reports first
// (StartupError.h). Taking the definition as bytes lets a test start the program
// with a damaged one.
//
// PrepareQtApplication gives the Qt application the program's names (application,
// desktop file and window class "zimbalo") and its icon; call it right after
// making the QApplication.

#include <cstdint>
#include <span>

class QApplication;

namespace zimbalo {

void PrepareQtApplication(QApplication& application);

int ZimbaloMain(std::span<const std::uint8_t> definition);

} // namespace zimbalo
