#pragma once
// Handing the session over to the Qt program (zimbalo-qt), for Wayland: it is
// looked for next to this program's own file, then in ../libexec/zimbalo/ from
// there (an installation); never on PATH, so no other program of that name runs.

#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

// Where to look, in order, for the program whose own file is `self`.
std::vector<std::string> QtProgramPlaces(std::string_view self);

// Replaces this process with the Qt program given `argv`; returns only when
// none could be started, having said so on standard error.
void RunQtProgram(char** argv);

} // namespace zimbalo
