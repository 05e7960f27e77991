#pragma once
// The start of the program in the browser. The page's event loop is the
// browser's, not the program's: the program's entry hands over how to start the
// program and how to end it, and returns. The page calls back on its own: the
// start once the page is up and again each time the icon left by a close is
// pressed, the end once the main window has closed (Platform::Quit), after the
// handler that closed it has returned.

#include <functional>

namespace zimbalo {

struct WebProgram {
    std::function<bool()> start; // false: it failed and reported why (nothing else runs)
    std::function<void()> end;
};

// Installs the web back end for the rest of the run and starts the program.
void StartWebPlatform(WebProgram program);

} // namespace zimbalo
