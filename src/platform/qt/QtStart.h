#pragma once
// The program's start on Qt 6: makes the QApplication from the program's
// arguments and installs the back end (QtPlatform.h) on it, both for as long as
// the result lives. Callers need no Qt header.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartQtPlatform(int& argc, char** argv);

} // namespace zimbalo
