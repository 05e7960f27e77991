#pragma once
// The program's start on Win32: installs the back end (Win32Platform.h) for as
// long as the result lives. Callers need no Windows header.

#include "widgets/Platform.h"

#include <memory>

namespace zimbalo {

std::unique_ptr<StartedPlatform> StartWin32Platform();

} // namespace zimbalo
