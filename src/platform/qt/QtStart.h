#pragma once
// The program's start on Qt 6: chooses Qt's platform from the environment
// (PlatformChoice.h), makes the QApplication from the program's arguments and
// installs the back end (QtPlatform.h) on it, with OpenGL kept out of Qt
// (SoftwareOnly.h), both for as long as the result lives. Callers need no Qt
// header.
//
// Null when the program cannot run here, having said why in one line on
// standard error: no display at all, no display that Qt could open (Qt's own
// warnings come before the line), or an X screen Qt cannot draw on (QtVisual.h).
// The entry then ends with exit code 1; a display that is missing never aborts.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartQtPlatform(int& argc, char** argv);

} // namespace zimbalo
