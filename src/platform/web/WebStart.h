#pragma once
// The start of the program in the browser. The page's event loop is the
// browser's, not the program's: the program's entry hands over how to start the
// program and how to end it, and returns. The page calls back on its own: the
// start once the page is up and again each time the icon left by a close is
// pressed, the end once the main window has closed (Platform::Quit), after the
// handler that closed it has returned.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zimbalo {

struct WebProgram {
    std::function<bool()> start; // false: it failed and reported why (nothing else runs)
    std::function<void()> end;
};

// The fine data: rooms the program holds zeroed for what only a screen denser
// than 1 draws (the skin at twice the size, the glyphs of the other scales). The
// page loads them from one file, zimbalo-fine.bin, the rooms' bytes one after
// another in this order, and fills them, on a dense screen before the program
// starts; until then the window is drawn at 1 and the browser enlarges it.
// Defined by the program's entry.
std::vector<std::span<std::uint8_t>> WebFineRooms();

// Installs the web back end for the rest of the run and starts the program.
void StartWebPlatform(WebProgram program);

} // namespace zimbalo
